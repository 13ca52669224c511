/*
 * Creates a title-only list grid and later fills it with rows of text. Row 0 belongs to the
 * titles, so data row r goes to grid row r + 1, and the alignment and colour handlers tell titles
 * from data by that index.
 */
#include "velquor/wage/wage_list_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "velquor/wage/wage_grid_look.h"

namespace velquor {

grid::TAdvStringGrid* CreateWageListGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const std::string& section,
                                         std::span<const common::TGridTitle> titles, std::set<int> rightAligned) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName("gridList");
  common::InitGridStyle(*grid, panel, kWageGridRowHeight, kWageGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetRowCount(1);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, section, titles);
  // The set is captured by copy because the handler runs long after this call has returned.
  grid->OnGetAlignment = [rightAligned](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : rightAligned.contains(col) ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kWageGridHeaderColor : vcl::clWhite);
  };
  return grid;
}

void FillWageListGrid(grid::TAdvStringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
  rtl::UpdateScope update(grid);
  // The fixed row is released first, because an empty list shrinks the grid to one row and a grid
  // needs a row that is not fixed. Two data rows give a row count of 3.
  grid.SetFixedRows(0);
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    for (int col = 0; col < grid.ColCount(); ++col) {
      // A row shorter than the grid is padded with empty texts, which also wipes what an earlier
      // fill left there; surplus values are ignored.
      grid.SetCells(col, row, col < static_cast<int>(rows[r].size()) ? rows[r][static_cast<size_t>(col)] : "");
    }
  }
  if (!rows.empty()) grid.SetFixedRows(1);
}

}  // namespace velquor
