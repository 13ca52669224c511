#pragma once
// The grid the payment certificates and the voucher print share: the house style, titles with their saved
// widths, a check box per row in column 0 with one in the header that ticks every row, every cell centred
// vertically, the header row and the check column centred, one column of figures right-aligned, the
// header row in its colour over white rows, and only the check column editable while rows can be ticked.

#include <functional>
#include <span>
#include <string>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "vcl/graphics/color.h"
#include "vcl/kernel/component.h"

namespace velquor {

inline constexpr int kTickColumn = 0;

struct TickGridLook {
  std::string name;
  std::string layout;  // where the column widths are saved
  int rowHeight = 40;
  int fontSize = 10;
  int rightAlignedColumn = -1;
  vcl::TColor headerColor = vcl::clWhite;
};

// The grid, owned by owner and filling panel. canTick says whether rows can be ticked now; ticked runs
// after a tick has been spread over the header, the row's merged group and the other rows.
inline grid::TAdvStringGrid* CreateTickGrid(vcl::TComponent* owner, vcl::TWinControl* panel, const TickGridLook& look,
                                            std::span<const common::TGridTitle> titles, std::function<bool()> canTick,
                                            std::function<void()> ticked) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(look.name);
  common::InitGridStyle(*grid, panel, look.rowHeight, look.fontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetRowCount(1);
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, look.layout, titles);
  grid->AddCheckBox(kTickColumn, 0, false);
  grid->OnCanEditCell = [canTick = std::move(canTick)](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == kTickColumn && canTick();
  };
  grid->OnCheckBoxClick = [grid, ticked = std::move(ticked)](vcl::TObject*, int col, int row, bool checked) {
    if (col != kTickColumn) return;
    common::SyncGridCheckBoxes(*grid, col, row, checked);
    ticked();
  };
  grid->OnGetAlignment = [right = look.rightAlignedColumn](vcl::TObject*, int row, int col, grid::TAlignment& h,
                                                          grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kTickColumn) h = vcl::taCenter;
    else if (col == right) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [header = look.headerColor](vcl::TObject*, int row, int, grid::TGridDrawState,
                                                     vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? header : vcl::clWhite);
  };
  return grid;
}

}  // namespace velquor
