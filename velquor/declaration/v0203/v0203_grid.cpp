// The 0203 grid: 22 columns on the shared item grid, sorted by period on every fill, three totals of the
// checked rows, and clicks on the header of the period, the payer count of levy information and the remark.

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/declaration/item_columns.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/v0203/v0203_view.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// These indexes follow the order of the title table below, counted from 0: entry 0 is the untitled
// check box column, so 缴费人数 is 7 and 备注 is 21. Moving a title means changing them here too. The
// width loop and the alignment rule run over ranges (13 to 15, 8 to 11), so the columns inside
// each range must stay adjacent.
enum : int {
  k0203ColSsqq = 5, k0203ColCount = 7, k0203ColZggzze = 8, k0203ColZje = 11, k0203ColXzlx = 12, k0203ColZsxm = 13,
  k0203ColZszm = 15, k0203ColBz = 21
};

// The same test decides whether the count is written, whether it shows the hand and whether a
// click on it is taken, so the three cannot drift apart.
bool LevyInformation(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSjly) == "03"; }

}  // namespace

// An entry's position is its column index and its number the column width. FormDestroy hands the
// same table and the same key to ReleaseItemView, so both calls have to name one layout.
const std::array<common::TGridTitle, k0203ColumnCount>& Hdsb0203ColumnTitles() {
  static const std::array<common::TGridTitle, k0203ColumnCount> titles{{
      {40, ""}, {50, "序号"}, {100, "单位编号"}, {190, "征集通知流水号"}, {170, "征集有效日期"},
      {110, "费款所属期起"}, {110, "费款所属期止"}, {80, "缴费人数"}, {135, "缴费工资合计(元)"},
      {120, "缴费基数(元)"}, {60, "费率"}, {120, "应缴费额(元)"}, {150, "险种类型"}, {150, "征收项目"},
      {150, "征收品目"}, {150, "征收子目"}, {80, "数据来源"}, {80, "缴费类型"}, {180, "主管税务机关"},
      {180, "社保经办机构"}, {170, "社保流水号"}, {200, "备注"},
  }};
  return titles;
}

void TFrmHdsb0203::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdHdsb0203", k0203ColumnCount);
  common::ApplyGridTitles(*grid_, "FrmHdsb0203_116", Hdsb0203ColumnTitles());
  // Either the insurance type or the three levy item columns show; width 0 hides a column. With
  // showXzlx_ set, column 12 is 160 wide and 13 to 15 are 0; without it, 12 is 0 and the three are
  // 180 each. This replaces the 150 of the title table, so it has to follow the titles.
  grid_->SetColWidths(k0203ColXzlx, showXzlx_ ? 160 : 0);
  for (int col = k0203ColZsxm; col <= k0203ColZszm; ++col) grid_->SetColWidths(col, showXzlx_ ? 0 : 180);
  ilPen_ = vcl::Create<vcl::TImageList>(this);
  // The pen list takes the size of ilGrid before both lists are handed over as the grid's
  // pictures.
  ilPen_->SetSize(ilGrid->Width(), ilGrid->Height());
  UseGridPictures(ilGrid, ilPen_);
  ShowSortSign(k0203ColSsqq);
  SetUpCellEvents();
}

// The direction is read from ascending_ at each fill, so a header click only has to flip the flag
// and fill again.
void TFrmHdsb0203::PrepareRows() { Manager()->SortBySsq(items_.Get(), ascending_); }

// The count shows for levy information only.
void TFrmHdsb0203::WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) {
  WriteLeadingColumns(*grid_, row, item, names, "未知");
  if (LevyInformation(item)) {
    ShowDetailsPicture(k0203ColCount, row, item);
  } else {
    // Both the text and the picture go, so nothing that an earlier fill put into this cell can
    // stay on a row that now holds another kind of item.
    grid_->SetCells(k0203ColCount, row, "");
    grid_->RemoveImageIdx(k0203ColCount, row);
  }
  WriteTrailingColumns(*grid_, row, item, names, k0203ColXzlx);
  // The flag follows the data source alone. The cursor handler also asks for a remark that is not
  // empty before it shows the hand.
  ShowPen(k0203ColBz, row, ItemText(item, &host::IRcsbMx::GetSjly) == "02");
}

void TFrmHdsb0203::SetUpCellEvents() {
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The header row and columns 0, 1 and 7 are centred, the amounts and the rate in 8 to 11 stand
    // right, and the rest left. Row 3, column 9 is right aligned, while row 0, column 9 is centred
    // because the first test wins.
    if (row == 0 || col == 0 || col == 1 || col == k0203ColCount) h = vcl::taCenter;
    else if (col >= k0203ColZggzze && col <= k0203ColZje) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    // Levy information is not asked for here: the count cell of other items is written empty, so
    // the link font has no text to draw.
    if (item == nullptr || col != k0203ColCount || !item->GetHasZgmx()) return;
    DrawAsLink(font);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
    // The hand has to match what ClickCell reacts to: the period header, the count of levy
    // information with details, and the remark of source "02". A new clickable cell needs a change
    // in both places.
    const bool hand = (row == 0 && col == k0203ColSsqq) ||
                      (item && col == k0203ColCount && LevyInformation(*item) && item->GetHasZgmx()) ||
                      (item && col == k0203ColBz && ItemText(*item, &host::IRcsbMx::GetSjly) == "02" &&
                       !ItemText(*item, &host::IRcsbMx::GetBz).empty());
    if (hand) cursor = vcl::crHandPoint;
  };
  // Only the check box column can be edited, and only while there are items to tick.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == 0 && items_ != nullptr && items_->GetCount() > 0;
  };
  HandleCheckBoxesAndClicks();
}

void TFrmHdsb0203::ClickCell(int row, int col) {
  // The header is handled before the item lookup, because row 0 stands for no item.
  if (row == 0 && col == k0203ColSsqq) {
    ascending_ = !ascending_;
    FillGrid();
    return;
  }
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  if (col == k0203ColCount && LevyInformation(*item)) ClickPersons(row);
  else if (col == k0203ColBz) ClickItemRemark(*grid_, k0203ColBz, row, *item);
}

ItemGridTotals TFrmHdsb0203::TotalsControls() {
  // The braces fill the struct by position: two buttons, six label places of which the last three
  // stay empty, then the panel.
  return {btnTjsb, btnExportYclxx, {lblGx, lblJfjshj, lblYjfehj, nullptr, nullptr, nullptr}, pnlTj};
}

// The persons of levy information, downloaded first under the progress display when the user agrees.
void TFrmHdsb0203::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr || !item->GetHasZgmx()) return;
  // Details already downloaded skip the question and the download, so a second click on the same
  // row opens the list at once.
  if (!item->GetZgmxDownloaded()) {
    if (!common::GetIUIService()->AskYesNo("是否下载未申报信息明细？", 0)) return;
    bool downloaded = false;
    {
      // The inner block ends the progress display before a warning or the list of persons appears.
      ProgressDisplay progress("人数较多时下载时间较长，请耐心等待", 100);
      downloaded = item->DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item->GetRecordNo() > 0, progress.View(), 100);
    }
    if (!downloaded) {
      std::string text;
      item->GetErrorText(text);
      // An error text containing "10042" is shown as it came; any other gets the prefix, so
      // "timeout" would read 获取明细数据失败：timeout.
      common::GetIUIService()->ShowWarning(text.find("10042") != std::string::npos ? text : "获取明细数据失败：" + text, 0);
      return;
    }
    // The download changed the item, so its count cell is written again from the new state before
    // the grid repaints.
    ShowDetailsPicture(k0203ColCount, row, *item);
    grid_->Invalidate();
  }
  ShowHdsbryxxForItem(item.Get(), -1, -1);
}

}  // namespace velquor
