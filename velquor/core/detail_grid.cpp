/*
 * Creates a string grid in a panel and gives it its look: size and titles are set once, while
 * alignment and colours come from two handlers the grid calls for its cells.
 */
#include "velquor/core/detail_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/win_control.h"
#include "velquor/core/view_look.h"

namespace velquor {

grid::TAdvStringGrid* CreateDetailGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const char* name,
                                       const std::string& layout, std::span<const common::TGridTitle> titles,
                                       DetailGridLook look) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(name);
  common::InitGridStyle(*grid, panel, kHouseGridRowHeight, kHouseGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetFixedCols(0);
  grid->SetRowCount(1);
  common::ApplyGridTitles(*grid, layout, titles);
  // Captures look by value, because the handler runs long after this call and its parameter are
  // gone.
  grid->OnGetAlignment = [look](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The centring cases win over the right-aligned range: with centreFirstColumn and a range of 0
    // to 2, column 0 is centred and only 1 and 2 go right.
    if (row == 0 || (col == 0 && look.centreFirstColumn)) h = vcl::taCenter;
    else if (col >= look.firstRight && col <= look.lastRight) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [look](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush,
                                vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    // Header cells keep their font colour whatever look says.
    if (row > 0 && look.dataFontColor != vcl::clNone) font.SetColor(look.dataFontColor);
  };
  return grid;
}

}  // namespace velquor
