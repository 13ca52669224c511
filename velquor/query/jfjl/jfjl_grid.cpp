// The payment-record grid of TfrmJfjlcx: 17 columns under the saved layout "view_jkjlcx7", the insurance
// type or the levy item and sub-item by regional option, the two "操作" columns read as one where
// unlocking is offered, link cells, own cell lines, hand cursor and clicks.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/query/jfjl/jfjl_view.h"

namespace velquor {

namespace {

// CreateGrid applies the titles under this name and SaveColumnWidths stores the widths under it,
// so both must keep passing the same name together with the same title table.
constexpr char kJfjlLayoutName[] = "view_jkjlcx7";
constexpr int kJfjlColAmount = 5;
constexpr int kColLateFee = 6;
constexpr int kJfjlColType = 12;
constexpr int kColItem = 13;
constexpr int kColSubItem = 14;

// Width and caption per column; the position in the table is the column number. WriteRow's cell
// array and the column constants follow the same order, so a column moved here has to move there
// too.
const std::array<common::TGridTitle, kJfjlColumnCount> kJfjlTitles = {{{50, "序号"},
                                                                       {150, "应征凭证序号"},
                                                                       {150, "应征凭证明细序号"},
                                                                       {190, "电子税票号码"},
                                                                       {140, "缴费状态"},
                                                                       {100, "缴费金额(元)"},
                                                                       {120, "滞纳金金额(元)"},
                                                                       {120, "费款所属期起"},
                                                                       {120, "费款所属期止"},
                                                                       {100, "缴费期限"},
                                                                       {100, "缴费日期"},
                                                                       {120, "缴费方式"},
                                                                       {180, "险种类型"},
                                                                       {180, "征收项目"},
                                                                       {180, "征收品目"},
                                                                       {90, "操作"},
                                                                       {45, "操作"}}};

// Adds the underline to whatever styles the font already has: the style set is read as a copy, so
// it must be written back to take effect.
void UnderlineLink(vcl::TFont& font) {
  font.SetColor(common::kGridLinkColor);
  vcl::TFontStyles style = font.Style();
  style.Include(vcl::TFontStyle::fsUnderline);
  font.SetStyle(style);
}

}  // namespace

// Needs showXzlx_ and enableQfxxJs_, which FormCreate therefore reads beforehand; the column
// widths and the merged header are fixed here once and are not revisited when rows are filled.
void TfrmJfjlcx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdJfjl");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(kJfjlColumnCount);
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  // The titles come first because the calls below override single widths: the late-fee column,
  // listed with 120, ends at 0 and is hidden while its cells are still written.
  common::ApplyGridTitles(*grid_, kJfjlLayoutName, kJfjlTitles);
  grid_->SetColWidths(kColLateFee, 0);
  // Exactly one of the two groups is visible. With showXzlx_ on, column 12 is 180 wide and columns
  // 13 and 14 are 0; with it off, the widths are the other way round.
  grid_->SetColWidths(kJfjlColType, showXzlx_ ? 180 : 0);
  grid_->SetColWidths(kColItem, showXzlx_ ? 0 : 180);
  grid_->SetColWidths(kColSubItem, showXzlx_ ? 0 : 180);
  // With unlocking offered, the header cells of columns 15 and 16 become one cell, two columns
  // wide and one row high. Otherwise column 16 is hidden.
  if (enableQfxxJs_)
    grid_->MergeCells(kJfjlColDetail, 0, 2, 1);
  else
    grid_->SetColWidths(kJfjlColUnlock, 0);
  SetUpCellLook();
}

void TfrmJfjlcx::SaveColumnWidths() { common::SaveGridColumnWidths(*grid_, kJfjlLayoutName, kJfjlTitles); }

// Grid row 1 is records_[0], since row 0 is the header; the header and rows past the last record
// give null. The pointer leads into records_, so it must not be kept across GotoPage, which
// replaces that array.
const nlohmann::json* TfrmJfjlcx::RecordAt(int row) const {
  if (row < 1 || row > static_cast<int>(records_.size())) return nullptr;
  return &records_[static_cast<size_t>(row - 1)];
}

// A row without a record and a record without a usable state both give -1, which equals neither
// the failed state 4 nor the locked state 6, so no link appears there.
int32_t TfrmJfjlcx::StateAt(int row) const {
  const nlohmann::json* record = RecordAt(row);
  return record != nullptr ? MemberInt(*record, "jkzt", -1) : -1;
}

// Expects records_ to hold the current page. Twenty records give 21 rows with one fixed; none
// gives the single header row with no fixed row, so the fixed rows stay fewer than the rows. One
// HdsbRowNames serves all rows of the page.
void TfrmJfjlcx::FillGrid() {
  const int count = static_cast<int>(records_.size());
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  HdsbRowNames names;
  for (int row = 1; row <= count; ++row) WriteRow(row, records_[static_cast<size_t>(row - 1)], names);
}

void TfrmJfjlcx::WriteRow(int row, const nlohmann::json& record, HdsbRowNames& names) {
  const auto text = [&record](const char* key) { return rtl::JsonMemberText(record, key); };
  const std::array<std::string, 3> levy = names.LevyNames(text("zsxmdm"), text("zspmdm"), "");
  const int32_t state = MemberInt(record, "jkzt", -1);
  // The serial number runs on across pages: with 20 records a page, row 3 of page 2 is (2 - 1) *
  // 20 + 3 = 23. The cast makes the product 64-bit. The payment time is cut to its first ten
  // characters, so "2024-03-15 10:20:30" shows "2024-03-15". Hidden columns get their texts as
  // well.
  const std::string cells[kJfjlColumnCount] = {
      std::to_string(static_cast<int64_t>(FCurPage - 1) * FPageSize + row),
      text("yzpzxh"),
      text("yzpzmxxh"),
      text("dzsphm"),
      PayStatusName(state),
      common::GroupedAmountText(MemberAmount(record, "qfje")),
      common::GroupedAmountText(MemberAmount(record, "znjje")),
      text("skssqq"),
      text("skssqz"),
      text("jkqx"),
      rtl::Copy(text("jksj"), 1, 10),
      PayChannelName(MemberInt(record, "jkfs", -1)),
      names.InsuranceTypeName(text("xzlxDm"), text("sylxDm")),
      levy[0],
      levy[1],
      detailEnabled_ ? "查看明细" : "",
      state == kJfjlStateLocked ? "解锁" : ""};
  for (int col = 0; col < kJfjlColumnCount; ++col) grid_->SetCells(col, row, cells[col]);
}

void TfrmJfjlcx::SetUpCellLook() {
  // With unlocking offered, the detail text is aligned right so that it stands next to the
  // left-aligned text of column 16, under their common header.
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0)
      h = vcl::taCenter;
    else if (col == kJfjlColAmount || col == kColLateFee)
      h = vcl::taRightJustify;
    else if (col == kJfjlColDetail)
      h = enableQfxxJs_ ? vcl::taRightJustify : vcl::taCenter;
    else
      h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row == 0) return;
    // The state cell is a link only for a failed payment. The unlock cell below is coloured but
    // not underlined, and it goes by its text, which WriteRow sets only for a locked record.
    if (col == kJfjlColDetail || (col == kJfjlColState && StateAt(row) == kJfjlStateFailed)) UnderlineLink(font);
    if (col == kJfjlColUnlock && !grid_->Cells(col, row).empty()) font.SetColor(common::kGridLinkColor);
  };
  // This event passes the column before the row, the reverse of the other handlers here. The
  // header draws its own lines only while it is the sole row. Column 15 passes false when it is to
  // read as one with column 16.
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (row == 0 && grid_->RowCount() > 1) return;
    common::DrawCellEdgeLines(*grid_, rect, !(enableQfxxJs_ && col == kJfjlColDetail));
  };
  // The hand appears only over a real record, so the header keeps the default cursor. For a record
  // in state 6 it shows over column 16 but not over column 4, where state 4 is required.
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    const int32_t state = StateAt(row);
    const bool link = RecordAt(row) != nullptr && ((col == kJfjlColState && state == kJfjlStateFailed) ||
                                                   (col == kJfjlColDetail && detailEnabled_) ||
                                                   (col == kJfjlColUnlock && state == kJfjlStateLocked));
    cursor = link ? vcl::crHandPoint : vcl::crDefault;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

}  // namespace velquor
