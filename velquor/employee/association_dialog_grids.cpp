/*
 * Builds and fills two kinds of grid: lists under a caption row, and panels with three label and
 * value pairs per row. The Make functions create the grid, set its look and attach the drawing
 * handlers; the Fill functions write the texts. FillListGrid fits the row count to its data on
 * each call, while FillLabelValueGrid relies on the count given to MakeLabelValueGrid.
 */
#include "velquor/employee/association_dialog_grids.h"

#include <algorithm>
#include <utility>

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "vcl/controls/win_control.h"
#include "velquor/core/view_look.h"

namespace velquor {

// The grid belongs to owner, so callers must not delete the returned pointer. section serves both
// as part of the grid's name and as the key passed along with the titles.
grid::TAdvStringGrid* MakeListGrid(vcl::TComponent& owner, vcl::TWinControl& panel, const std::string& section,
                                   std::span<const common::TGridTitle> titles) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(&owner);
  grid->SetName("grd" + section);
  common::InitGridStyle(*grid, &panel, kHouseGridRowHeight, kHouseGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetRowCount(1);
  // The caption row is the only row so far, so it cannot be fixed yet; FillListGrid fixes it once
  // there are rows below.
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, section, titles);
  grid->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  return grid;
}

void FillListGrid(grid::TAdvStringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
  rtl::UpdateScope update(grid);
  // The header is released before the count changes: with no rows the count drops to 1, which
  // leaves nothing under a fixed row. It is fixed again at the end only if there is data.
  grid.SetFixedRows(0);
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t index = 0; index < rows.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    for (size_t col = 0; col < rows[index].size(); ++col) grid.SetCells(static_cast<int>(col), row, rows[index][col]);
  }
  if (!rows.empty()) grid.SetFixedRows(1);
}

grid::TAdvStringGrid* MakeLabelValueGrid(vcl::TComponent& owner, vcl::TWinControl& panel, int rows,
                                         std::span<const int, 6> widths) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(&owner);
  grid->SetName("grdLabelValues");
  common::InitGridStyle(*grid, &panel, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid);
  grid->SetColCount(6);
  grid->SetRowCount(rows);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  // Selection has the same white as the cells, so a clicked cell does not stand out.
  grid->SetSelectionColor(vcl::clWhite);
  // Room the panel has beyond the widths goes to the value columns, so that long names are not cut.
  int total = 0;
  for (int width : widths) total += width;
  // With a panel 900 wide and widths adding up to 600, columns 1, 3 and 5 each get 100 more. A
  // panel that is too narrow gives 0, so no column shrinks below its given width. This is worked
  // out once, from the panel's width at creation.
  const int extra = std::max(0, panel.ClientWidth() - total) / 3;
  for (int col = 0; col < 6; ++col) grid->SetColWidths(col, widths[static_cast<size_t>(col)] + (col % 2 == 1 ? extra : 0));
  grid->OnGetAlignment = [](vcl::TObject*, int, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = col % 2 == 0 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [](vcl::TObject*, int, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(vcl::clWhite);
  };
  return grid;
}

void FillLabelValueGrid(grid::TAdvStringGrid& grid, const std::vector<LabelValueRow>& rows) {
  // rows must not hold more entries than the grid was made with, as nothing here adds rows. Pair 0
  // fills columns 0 and 1, and pair 2 fills columns 4 and 5.
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t pair = 0; pair < 3; ++pair) {
      grid.SetCells(static_cast<int>(pair * 2), static_cast<int>(row), rows[row][pair].first);
      grid.SetCells(static_cast<int>(pair * 2 + 1), static_cast<int>(row), rows[row][pair].second);
    }
  }
}

}  // namespace velquor
