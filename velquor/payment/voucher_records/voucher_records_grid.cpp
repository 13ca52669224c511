// The voucher grid of TFrmBankPayment: the columns with their width rules, one row per voucher with its
// operation words, the merged "操作" header, the look and the clicks.

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/payment/voucher_pay_state.h"
#include "velquor/payment/voucher_records/voucher_records_view.h"

namespace velquor {

namespace {

// The same name goes to ApplyGridTitles in CreateGrid and to SaveGridColumnWidths in
// SaveColumnWidths, so a change here has to reach both.
constexpr char kBankVoucherRecordsLayoutName[] = "view_yhdjkpzjlcx139";
// These indexes point into kVoucherTitles and into the cells array of WriteRow; moving a column
// means changing the three together.
constexpr int kVoucherColType = 0;
constexpr int kVoucherColPeriod = 3;
constexpr int kVoucherColAmount = 4;
constexpr int kVoucherColPayState = 5;
constexpr int kVoucherColView = 7;
constexpr int kVoucherColPay = 8;
constexpr int kVoucherColDownload = 9;
constexpr int kVoucherColVoid = 10;

// The length of this array sets the grid's column count. The last four titles are the same because
// CreateGrid merges columns 7 to 10 of the header into one cell.
const std::array<common::TGridTitle, 11> kVoucherTitles = {{{180, "凭证类型"},
                                                            {210, "电子税票号码"},
                                                            {120, "开具日期"},
                                                            {200, "费款所属期"},
                                                            {150, "开具费款合计(元)"},
                                                            {90, "缴费状态"},
                                                            {90, "状态"},
                                                            {45, "操作"},
                                                            {75, "操作"},
                                                            {45, "操作"},
                                                            {45, "操作"}}};

// The fallback -1 matches neither of the print states tested in WriteRow, 1 and 3: a voucher
// without "dyzt" counts as not printed, yet can still offer "作废".
int32_t PayState(const nlohmann::json& voucher) { return MemberInt(voucher, "jkzt", -1); }
int32_t PrintState(const nlohmann::json& voucher) { return MemberInt(voucher, "dyzt", -1); }

// A numeric "dysj" is read as a date-time value and cut to its day; a missing or non-numeric one
// goes through JsonMemberText instead.
std::string IssueDay(const nlohmann::json& voucher) {
  const auto it = voucher.find("dysj");
  if (it == voucher.end() || !it->is_number()) return rtl::JsonMemberText(voucher, "dysj");
  return rtl::FormatDateTime("yyyy-mm-dd", it->get<double>());
}

}  // namespace

// Reads onlineVoucher_ and stateSync_ for the column widths, so FormCreate has to set both flags
// before calling this.
void TFrmBankPayment::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdVouchers");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(kVoucherTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kBankVoucherRecordsLayoutName, kVoucherTitles);
  // The widths that depend on settings are set after ApplyGridTitles, so they override what that
  // call gave these columns. Width 0 hides a column but keeps its index, which leaves the column
  // constants valid.
  grid_->SetColWidths(kVoucherColType, rtl::SameText(AreaDifferValue("EnableZynjJk"), "Y") ? 180 : 0);
  grid_->SetColWidths(kVoucherColPeriod, 200);
  grid_->SetColWidths(kVoucherColPayState, stateSync_ || onlineVoucher_ ? 90 : 0);
  // Merges four cells of row 0, columns 7 to 10, into one "操作" header; the data rows keep four
  // separate cells to click.
  grid_->MergeCells(kVoucherColView, 0, 4, 1);
  SetUpCellLook();
}

void TFrmBankPayment::SaveColumnWidths() {
  common::SaveGridColumnWidths(*grid_, kBankVoucherRecordsLayoutName, kVoucherTitles);
}

// Row 0 is the header, so page_[0] lands in row 1 and three vouchers need four rows. The row count
// is set before the fixed row, as a grid needs more rows than fixed ones; an empty page leaves one
// row and fixes none.
void TFrmBankPayment::FillGrid() {
  const int count = static_cast<int>(page_.size());
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  for (int row = 1; row <= count; ++row) WriteRow(row, page_[static_cast<size_t>(row - 1)]);
}

// The pay cell is a link in online mode only while this holds; Clickable and the colour handler
// share the test, so the cursor and the link colour agree on that column.
bool TFrmBankPayment::Payable(const nlohmann::json& voucher) const {
  return onlineVoucher_ && VoucherUnpaidOrFailed(voucher);
}

// An empty text in columns 7 to 10 also switches the operation off, because Clickable and
// GridClickCell both reject empty cells.
void TFrmBankPayment::WriteRow(int row, const nlohmann::json& voucher) {
  const bool printed = PrintState(voucher) == 1;
  std::string payOrPrint;
  // Online, the cell holds either the word to click or the name of the payment state as plain
  // text. Otherwise it depends on printing alone: "dyzt" 1 gives "重新打印", another value leaves the
  // cell empty and so dead to clicks.
  if (onlineVoucher_)
    payOrPrint = VoucherUnpaidOrFailed(voucher) ? "缴费" : PayStatusName(PayState(voucher));
  else if (printed)
    payOrPrint = "重新打印";
  // The entries follow the order of kVoucherTitles. The payment state and "下载" appear only for a
  // printed voucher, while "作废" needs a print state other than 3 and a payment that is open or
  // failed.
  const std::string cells[] = {MemberFlag(voucher, "isZynj") ? "职业年金银行端缴费凭证" : "银行端查询缴税凭证",
                               rtl::JsonMemberText(voucher, "dzsphm"),
                               IssueDay(voucher),
                               rtl::JsonMemberText(voucher, "fkssqq") + "至" + rtl::JsonMemberText(voucher, "fkssqz"),
                               common::TCommonUtils::FormatAmountText(rtl::JsonMemberText(voucher, "zje")),
                               printed ? PayStatusName(PayState(voucher)) : "",
                               PrintStatusName(PrintState(voucher)),
                               "查看",
                               payOrPrint,
                               printed ? "下载" : "",
                               PrintState(voucher) != 3 && VoucherUnpaidOrFailed(voucher) ? "作废" : ""};
  // Runs to the grid's column count, so the array above must hold at least as many texts as
  // kVoucherTitles has entries.
  for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
}

// The row is checked against page_ before it is used as an index. In online mode column 8 needs
// Payable as well, since its text may be just a state name; a "重新打印" there needs no further test.
bool TFrmBankPayment::Clickable(int row, int col) const {
  if (row < 1 || row > static_cast<int>(page_.size()) || col < kVoucherColView || grid_->Cells(col, row).empty())
    return false;
  return col != kVoucherColPay || !onlineVoucher_ || Payable(page_[static_cast<size_t>(row - 1)]);
}

// The handlers read page_ and onlineVoucher_ when the grid calls them, so they follow each newly
// loaded page without being set again.
void TFrmBankPayment::SetUpCellLook() {
  // Column 7 is set to the right, 8 and 9 to the centre and 10 to the left, which draws the
  // operation words together under their merged header.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0)
      h = vcl::taCenter;
    else if (col == kVoucherColAmount || col == kVoucherColView)
      h = vcl::taRightJustify;
    else if (col == kVoucherColPay || col == kVoucherColDownload)
      h = vcl::taCenter;
    else
      h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    // GotoPage empties page_ before it shrinks the grid, so for a moment the grid has more rows
    // than page_ has vouchers; the bound keeps a paint at that point from indexing past the end.
    if (row == 0 || row > static_cast<int>(page_.size()) || col < kVoucherColView) return;
    if (col != kVoucherColPay || !onlineVoucher_ || Payable(page_[static_cast<size_t>(row - 1)])) {
      font.SetColor(common::kGridLinkColor);
    }
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int, const vcl::TRect& rect, grid::TGridDrawState) {
    // The flag is false for columns 7 to 9, the ones with another operation column on their right,
    // and true for the rest, including the last.
    common::DrawCellEdgeLines(*grid_, rect, col < kVoucherColView || col > kVoucherColDownload);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (col != kVoucherColVoid && Clickable(row, col)) cursor = vcl::crHandPoint;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

void TFrmBankPayment::GridClickCell(int row, int col) {
  if (row < 1 || row > static_cast<int>(page_.size()) || col < kVoucherColView || grid_->Cells(col, row).empty()) return;
  // A copy, not a reference: GotoPage replaces page_, and a reference into it would dangle if a
  // reload ran while the operation was still using the voucher.
  const nlohmann::json voucher = page_[static_cast<size_t>(row - 1)];
  if (col == kVoucherColView)
    ShowLines(voucher);
  else if (col == kVoucherColPay)
    PayOrPrint(voucher);
  else if (col == kVoucherColDownload)
    Download(voucher);
  else if (col == kVoucherColVoid)
    Void(voucher);
}

}  // namespace velquor
