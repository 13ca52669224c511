/*
 * Sets up the grid's month editor and routes a picked month through the caller's edit function
 * before it reaches the cell.
 */
#include "velquor/wage/wage_grid_look.h"

#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time_format.h"

namespace velquor {

void UseWageMonthEditor(grid::TAdvStringGrid& grid, const WageCellEdit& edit) {
  auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid.CellEditor(grid::edjwQuillonDateEdit));
  if (months == nullptr) return;
  months->SetCalendarMode(controls::cmMonths);
  months->SetDateFmt("yyyy-mm");
  months->OnSelectDate = [&grid, months, edit](vcl::TObject*, double date, bool& canSelect) {
    // The cell is noted before edit runs, so the text goes to that cell even if edit moves the
    // selection.
    const int col = grid.Col(), row = grid.Row();
    std::string text = rtl::FormatDateTime("yyyy-mm", date);
    // An empty edit function refuses the pick; edit may also rewrite text.
    canSelect = edit && edit(col, row, text);
    months->SetText(canSelect ? text : grid.Cells(col, row));
    if (canSelect) grid.SetCells(col, row, text);
    months->HideGridEditor();
  };
}

}  // namespace velquor
