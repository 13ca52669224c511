// The HB declaration grid: its 24 columns, its rows in the manager's order on the shared item grid, the
// totals of the checked rows without the amount to pay, and clicks on the payer count and the remark.


#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/hb/hb_columns.h"
#include "velquor/declaration/hb/hb_view.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/declaration/item_columns.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

void TFrmHdsbHB::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdHdsbHB", kHbColumnCount);
  UseGridPictures(ilGrid, ilPen);
  common::ApplyGridTitles(*grid_, "TFrmHdsbHB", HbColumnTitles());
  // Either the insurance type or the three levy columns are shown: with showXzlx_ set, column 14
  // has a width and 15 to 17 have 0, otherwise the reverse. Hidden columns keep their numbers, so
  // the rows are written the same way. This follows the titles, whose table has its own widths for
  // these columns.
  grid_->SetColWidths(kHbXzlx, showXzlx_ ? kShownLevyColumnWidth : 0);
  for (int col = kHbZsxm; col <= kHbZszm; ++col) grid_->SetColWidths(col, showXzlx_ ? 0 : kShownLevyColumnWidth);
  SetUpCellEvents();
}

// Columns before kHbXzlx come from the leading part and the rest from the trailing part. The pen
// appears in the remark cell only for source "02".
void TFrmHdsbHB::WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) {
  WriteLeadingColumns(*grid_, row, item, names, "");
  WriteTrailingColumns(*grid_, row, item, names, kHbXzlx);
  ShowDetailsPicture(kHbJfrs, row, item);
  ShowPen(kHbBz, row, ItemText(item, &host::IRcsbMx::GetSjly) == "02");
}

void TFrmHdsbHB::SetUpCellEvents() {
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Columns 8 to 13, the rate among them, are aligned right; the check box, running number and
    // payer count are centred.
    if (row == 0 || col == kHbCheck || col == 1 || col == kHbJfrs) h = vcl::taCenter;
    else if (col >= kHbZggzze && col <= kHbYbtfe) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    // Only a payer count with person details behind it is drawn as a link. Rows without an item
    // keep the plain font.
    if (item == nullptr || col != kHbJfrs || !item->GetHasZgmx()) return;
    DrawAsLink(font);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    if (item == nullptr) return;
    // The hand needs a remark text as well as source "02", whereas the pen depends on the source
    // alone.
    const bool remark = col == kHbBz && ItemText(*item, &host::IRcsbMx::GetSjly) == "02" &&
                        !ItemText(*item, &host::IRcsbMx::GetBz).empty();
    if ((col == kHbJfrs && item->GetHasZgmx()) || remark) cursor = vcl::crHandPoint;
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    // Boxes can be changed only while there are items, which is tested on each call.
    canEdit = col == kHbCheck && items_ != nullptr && items_->GetCount() > 0;
  };
  HandleCheckBoxesAndClicks();
}

// Acts on the payer count and the remark only; a row without an item, or a click in another
// column, does nothing.
void TFrmHdsbHB::ClickCell(int row, int col) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  if (col == kHbJfrs) {
    // The hint starts hidden and is shown or hidden by the callback while the persons are opened.
    // The callback refers to this local, so it must not be kept beyond this function.
    common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
    OpenItemPersons(*item, [&hint](bool shown) {
      if (shown) hint.Show("下载职工明细");
      else hint.Hide();
    });
    // Opening the persons may change what the item holds, so the picture is set again and the grid
    // repainted, which also runs the link colouring anew.
    ShowDetailsPicture(kHbJfrs, row, *item);
    grid_->Invalidate();
  } else if (col == kHbBz) {
    ClickItemRemark(*grid_, kHbBz, row, *item);
  }
}

ItemGridTotals TFrmHdsbHB::TotalsControls() {
  // The labels are matched by position. The null in the last place stands for the total this view
  // does not show.
  return {btnTjsb, btnExportYclxx, {lblGx, lblJfjshj, lblYjfehj, lblJmfehj, lblYbtfehj, nullptr}, pnlTj};
}

}  // namespace velquor
