#pragma once
// The employee grids while empty: the header and one data row of height 0, its cells cleared.

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

void ResetToHiddenDataRow(grid::TAdvStringGrid& grid);

}  // namespace velquor
