#pragma once
// What the batched declaration's two grids share (the kept list and the add/export dialog): the look of
// their cells, the filling with one check box per group of rows (consecutive rows whose group keys agree,
// case aside), the header fixed only over data, and reading the ticks.

#include <functional>
#include <vector>

#include "velquor/declaration/fpsb/fpsb_columns.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

// Header and check boxes centred, the amounts right-aligned, the header coloured; only the check boxes
// can be edited, and only over data.
void SetUpFpsbCellLook(grid::TAdvStringGrid& grid, std::function<int()> rowCount);
// Sized once and written in one pass: a row's box, number and texts, then the groups' merges.
void FillFpsbGrid(grid::TAdvStringGrid& grid, const std::vector<FpsbLine>& lines);
// A merged group's box is its first row's.
bool FpsbRowTicked(grid::TAdvStringGrid& grid, int row);
bool AnyFpsbRowTicked(grid::TAdvStringGrid& grid, int rowCount);

}  // namespace velquor
