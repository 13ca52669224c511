#pragma once
// The read-only lists of the wage dialogs and detail views: the house grid style (row height 40, font
// size 10), a title row in colour 15789033 over white rows, the user's column widths restored from the
// section, all cells centred vertically, titles centred, data left-aligned except the columns named
// right-aligned. Filling it leaves the title row fixed only when there are data rows.

#include <set>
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

grid::TAdvStringGrid* CreateWageListGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& section,
                                         std::span<const common::TGridTitle> titles,
                                         std::set<int> rightAligned = {});
void FillWageListGrid(grid::TAdvStringGrid& grid, const std::vector<std::vector<std::string>>& rows);

}  // namespace velquor
