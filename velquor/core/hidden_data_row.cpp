/*
 * Empties a grid by cutting it to two rows, blanking row 1 and collapsing its height.
 */
#include "velquor/core/hidden_data_row.h"

#include "grid/adv_string_grid.h"

namespace velquor {

void ResetToHiddenDataRow(grid::TAdvStringGrid& grid) {
  grid.SetRowCount(2);
  grid.SetFixedRows(1);
  for (int col = 0; col < grid.ColCount(); ++col) grid.SetCells(col, 1, "");
  grid.SetRowHeights(1, 0);
}

}  // namespace velquor
