#pragma once
// The house grid of the query dialogs' detail lists: created in its panel with row height 40 and font
// size 10, one header row, the columns' titles and stored widths of the layout, header cells centred on
// the header colour, data cells white, every cell centred vertically.

#include <span>
#include <string>

#include "common/grid_columns.h"
#include "vcl/graphics/color.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct DetailGridLook {
  bool centreFirstColumn = false;
  // Data columns firstRight..lastRight are right-aligned (none when firstRight is -1).
  int firstRight = -1;
  int lastRight = -1;
  // The data cells' font colour; the grid's own when clNone.
  vcl::TColor dataFontColor = vcl::clNone;
};

grid::TAdvStringGrid* CreateDetailGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const char* name,
                                       const std::string& layout, std::span<const common::TGridTitle> titles,
                                       DetailGridLook look);

}  // namespace velquor
