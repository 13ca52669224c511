// What the test driver does with a string grid's cell, as a person would: scrolls the cell into view and
// clicks its middle; to edit it, clicks until its editor opens, types the new text in place of the old (or
// picks it in a month picker or list shown over the cell) and leaves the cell (the grid's check of the text may refuse it). Rows count from the grid's first row, the
// header included.
#include "grid/adv_string_grid.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace grid {

namespace {

void ClickGridCell(vcl::driver::TestDriver& driver, TAdvStringGrid& grid, std::pair<int, int> cell) {
  const auto [column, row] = cell;
  const bool exists = column >= 0 && column < grid.ColCount() && row >= 0 && row < grid.RowCount();
  if (exists) grid.ScrollInView(column, row);
  const vcl::TRect rect = exists ? grid.CellRect(column, row) : vcl::TRect{};
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
    throw vcl::driver::EDriverError(grid.Name() + " shows no cell (" + std::to_string(column) + ", " +
                                    std::to_string(row) + ")");
  }
  driver.ClickAt(grid, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
}

void EditGridCell(vcl::driver::TestDriver& driver, TAdvStringGrid& grid, const vcl::driver::CellText& cell) {
  // A click opens the editor of an editable cell at once, or a second click does.
  for (int click = 0; click < 2 && !grid.EditMode(); ++click) ClickGridCell(driver, grid, {cell.column, cell.row});
  if (!grid.EditMode()) {
    throw vcl::driver::EDriverError(grid.Name() + " opens no editor in cell (" + std::to_string(cell.column) + ", " +
                                    std::to_string(cell.row) + ")");
  }
  // A month picker or list shown over the cell gives the cell its text: a person picks in it.
  if (vcl::TWinControl* shown = grid.ShownCellEditorControl()) {
    driver.Pick(*shown, cell.text);
  } else {
    grid.InplaceEditor().SetText("");
    grid.InplaceEditor().Type(cell.text);
  }
  grid.HideInplaceEdit();
}

// Taken back when the library goes: a plug-in may be what loaded it.
struct CellClickRegistration {
  CellClickRegistration() {
    vcl::driver::RegisterCellClickAction<TAdvStringGrid>(&ClickGridCell);
    vcl::driver::RegisterCellEditAction<TAdvStringGrid>(&EditGridCell);
  }
  ~CellClickRegistration() {
    vcl::driver::CellClickActions().Unregister(cls);
    vcl::driver::CellEditActions().Unregister(cls);
  }
  const rtl::ClassRef& cls = TAdvStringGrid::StaticClass();
} registration;

}  // namespace

}  // namespace grid
