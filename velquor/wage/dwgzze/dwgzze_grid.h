#pragma once
// The grids of the unit-total-wage views and dialogs: made at run time in their panel in the house
// style with the titles of a section, the header row and column 0 centred (link columns too), one amount
// column right-aligned, and filled one row per element with the header fixed once there are rows.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct TotalWageGridLook {
  const char* name;
  const char* section;
  std::span<const common::TGridTitle> titles;
  int amountColumn;
  std::function<bool(int col)> isLink = [](int) { return false; };
};

grid::TAdvStringGrid* CreateTotalWageGrid(vcl::TComponent& owner, vcl::TWinControl* panel, const TotalWageGridLook& look);
// Rows 1..count get the texts of elements 0..count-1.
void FillTotalWageGrid(grid::TAdvStringGrid& grid, int count, const std::function<std::vector<std::string>(int)>& texts);

}  // namespace velquor
