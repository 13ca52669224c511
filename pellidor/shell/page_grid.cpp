/*
 * Builds a page's grid and sets its number of rows. MakePageGrid starts with the title row alone;
 * a page later calls SetPageGridRows for its data and then fills the emptied rows.
 */
#include "pellidor/shell/page_grid.h"

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"

namespace pellidor {

namespace {

// Red sits in the lowest byte and blue in the third, giving 0xF0EDE9.
constexpr vcl::TColor kTitleColor = 233 | (237 << 8) | (240 << 16);
constexpr int kFontSize = 10;

}  // namespace

grid::TAdvStringGrid& MakePageGrid(vcl::TComponent& owner, vcl::TWinControl& panel, int rowHeight,
                                   const std::string& section, std::span<const common::TGridTitle> titles) {
  grid::TAdvStringGrid& grid = *vcl::Create<grid::TAdvStringGrid>(&owner);
  grid.SetName("grid");
  common::InitGridStyle(grid, &panel, rowHeight, kFontSize);
  grid.SetColCount(static_cast<int>(titles.size()));
  grid.SetFixedCols(0);
  SetPageGridRows(grid, 0);
  common::ApplyGridTitles(grid, section, titles);
  // Both handlers test the row number, not whether the row is fixed, so the title keeps its look
  // when it stands alone as an ordinary row.
  grid.OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid.OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kTitleColor : vcl::clWhite);
  };
  return grid;
}

void SetPageGridRows(grid::TAdvStringGrid& grid, int dataRows) {
  // The grid keeps a fixed row only above a scrolling one: a title row alone is an ordinary row.
  if (dataRows > 0) {
    // Twelve data rows make thirteen rows, of which 1 to 12 are cleared below. The count grows
    // before the title is fixed, and in the other branch the title is released before the count
    // shrinks.
    grid.SetRowCount(dataRows + 1);
    grid.SetFixedRows(1);
  } else {
    grid.SetFixedRows(0);
    grid.SetRowCount(1);
  }
  if (dataRows > 0) grid.ClearRows(1, dataRows);
}

}  // namespace pellidor
