/*
 * Builds a string grid from a look description and later fills it from a callback that returns the
 * texts of one row at a time. CreateTotalWageGrid must run first: it sets the titles, and
 * FillTotalWageGrid then writes only to the rows below row 0.
 */
#include "velquor/wage/dwgzze/dwgzze_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"

namespace velquor {

grid::TAdvStringGrid* CreateTotalWageGrid(vcl::TComponent& owner, vcl::TWinControl* panel, const TotalWageGridLook& look) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(&owner);
  grid->SetName(look.name);
  common::InitGridStyle(*grid, panel, 40, 10);
  grid->SetColCount(static_cast<int>(look.titles.size()));
  grid->SetRowCount(1);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, look.section, look.titles);
  // The look may be a temporary, so the handler holds copies. Centring wins over the amount
  // column: its cell in row 0 is centred, its data cells are right-aligned.
  grid->OnGetAlignment = [amount = look.amountColumn, isLink = look.isLink](vcl::TObject*, int row, int col,
                                                                           grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 || isLink(col) ? vcl::taCenter : col == amount ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid, look.isLink, {.handOnlyOverText = true});
  return grid;
}

void FillTotalWageGrid(grid::TAdvStringGrid& grid, int count, const std::function<std::vector<std::string>(int)>& texts) {
  rtl::UpdateScope update(grid);
  // The fixed row is dropped first because a count of 0 leaves one row, and a grid needs more rows
  // than fixed rows.
  grid.SetFixedRows(0);
  grid.SetRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const std::vector<std::string> row = texts(i);
    for (size_t col = 0; col < row.size(); ++col) grid.SetCells(static_cast<int>(col), i + 1, row[col]);
  }
  if (count > 0) grid.SetFixedRows(1);
}

}  // namespace velquor
