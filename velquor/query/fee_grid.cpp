#include "velquor/query/fee_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"

namespace velquor {

namespace {

constexpr vcl::TColor kFeeGridHeaderColor = 15789033;
constexpr int kFeeGridNameWidth = 180;

void SetUpFeeCellLook(grid::TAdvStringGrid& grid, int firstAmountCol, int lastAmountCol) {
  grid.OnGetAlignment = [firstAmountCol, lastAmountCol](vcl::TObject*, int row, int col, vcl::TAlignment& h,
                                                        grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0)
      h = vcl::taCenter;
    else
      h = col >= firstAmountCol && col <= lastAmountCol ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid.OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kFeeGridHeaderColor : vcl::clWhite);
  };
}

}  // namespace

grid::TAdvStringGrid* CreateFeeGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const FeeGridShape& shape,
                                    bool showXzlx) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(shape.name);
  common::InitGridStyle(*grid, panel, 40, 10);
  grid->SetColCount(static_cast<int>(shape.titles.size()));
  grid->SetRowCount(1);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, shape.layoutName, shape.titles);
  grid->SetColWidths(shape.insuranceTypeCol, showXzlx ? kFeeGridNameWidth : 0);
  for (int col = shape.levyItemCol; col < shape.levyItemCol + 3; ++col) {
    grid->SetColWidths(col, showXzlx ? 0 : kFeeGridNameWidth);
  }
  SetUpFeeCellLook(*grid, shape.firstAmountCol, shape.lastAmountCol);
  return grid;
}

}  // namespace velquor
