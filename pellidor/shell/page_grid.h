#pragma once
// The grid of the portal's information pages: made in code inside its panel in the house style, one fixed
// title row centred on RGB (233, 237, 240), data rows left-aligned on white; column widths kept under the
// page's key.

#include <span>
#include <string>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace pellidor {

// A new grid owned by owner, filling panel, with the titles (their saved widths under section) in row 0.
grid::TAdvStringGrid& MakePageGrid(vcl::TComponent& owner, vcl::TWinControl& panel, int rowHeight,
                                   const std::string& section, std::span<const common::TGridTitle> titles);

// The title row and dataRows empty rows below it.
void SetPageGridRows(grid::TAdvStringGrid& grid, int dataRows);

}  // namespace pellidor
