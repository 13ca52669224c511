#pragma once
// Test support: what a grid column shows below its title row, top to bottom.

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"

namespace velquor::testing {

inline std::vector<std::string> GridColumnTexts(const grid::TAdvStringGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
  return cells;
}

}  // namespace velquor::testing
