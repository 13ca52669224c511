/*
 * Gives a dialog's grid its row colours and starting size. Two rows are set before one is fixed,
 * so a data row remains below the header.
 */
#include "velquor/core/dialog_grid.h"

#include "grid/adv_string_grid.h"

namespace velquor {

void SetUpDialogGrid(grid::TAdvStringGrid& grid, int columns) {
  grid.OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? vcl::TColor(kDialogGridHeaderColor) : vcl::clWhite);
  };
  grid.SetColCount(columns);
  grid.SetRowCount(2);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
}

}  // namespace velquor
