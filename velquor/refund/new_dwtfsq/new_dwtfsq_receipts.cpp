// The receipt page of the new-application dialog: the search of refundable tax receipts for a period,
// the filter by receipt number, ticking whole receipts, and the applications made of the ticked lines.

#include <algorithm>

#include "common/intf/syspzxx_intf.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/refund/declared_years.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/core/month_bounds.h"
#include "velquor/refund/receipt_grid_cells.h"
#include "velquor/refund/receipt_matching.h"
#include "velquor/refund/receipt_status_check.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_document.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

constexpr char kAllReceipts[] = "请选择";
constexpr char kDeclaredListSwitch[] = "SBF_SB_DWZG_HDSBZS_SJBL_SFKQ_KG";
constexpr int kReceiptRowHeight = 36;

// Strict on purpose of the comparison: a missing "valid", a null or a text value all count as
// invalid, since only the boolean true equals true.
bool IsValidLine(const nlohmann::json& line) {
  return line.is_object() && line.value("valid", nlohmann::json()) == true;
}

// The search button and the dialog disabled and the wait hint shown while a search runs.
class ReceiptSearchGuard {
public:
  explicit ReceiptSearchGuard(TfrmNewDwtfsq& dialog) : hint_(kQueryingHint), dialog_(dialog) {
    dialog_.btnSearchSptf->SetEnabled(false);
    dialog_.SetEnabled(false);
  }
  ~ReceiptSearchGuard() {
    dialog_.SetEnabled(true);
    dialog_.btnSearchSptf->SetEnabled(true);
  }
  ReceiptSearchGuard(const ReceiptSearchGuard&) = delete;
  ReceiptSearchGuard& operator=(const ReceiptSearchGuard&) = delete;
  common::TWaitHint& Hint() { return hint_; }

private:
  common::TWaitHint hint_;  // first in, last out: shown before the dialog is disabled, hidden after
  TfrmNewDwtfsq& dialog_;
};

}  // namespace

void TfrmNewDwtfsq::SetUpReceiptPage() {
  const double today = rtl::DateOf(rtl::Now());
  for (controls::TjwQuillonDateEdit* month : {dtSptfFkssqq, dtSptfFkssqz}) month->SetDate(today);
  // Filtering makes sense only over a result, so the button stays off until a search succeeds.
  btnSptfResultSearch->SetEnabled(false);
  declaredListSwitch_ = false;
}

void TfrmNewDwtfsq::btnSearchSptfClick(vcl::TObject*) {
  const std::string startMonth = rtl::Trim(dtSptfFkssqq->Text());
  const std::string endMonth = rtl::Trim(dtSptfFkssqz->Text());
  // The texts are compared as strings, which gives the right order for year-month text: "2023-09"
  // comes before "2023-10". Equal months pass, for a search of a single month.
  if (endMonth < startMonth) {
    common::Inform("费款所属期止须大于等于费款所属期起。");
    return;
  }
  ReceiptSearchGuard guard(*this);
  if (SearchReceipts(guard.Hint(), startMonth, endMonth)) btnSptfResultSearch->SetEnabled(true);
}

// Runs the steps of a search in order: tax offices, receipts and their status, the switch, the
// declared years, payment kinds, matching, then the first display. A false return means the user
// has already been told why. The payment kinds are the one step whose failure does not end the
// search.
bool TfrmNewDwtfsq::SearchReceipts(common::TWaitHint& hint, const std::string& startMonth, const std::string& endMonth) {
  ClearGrid();
  wayItems_ = nlohmann::json::array();
  shownReceipts_ = nlohmann::json::array();
  btnSptfResultSearch->SetEnabled(false);
  isDzsphm_sptf->ClearItems();
  std::string error;
  // Has to come before the query is built, because it fills taxOfficeCodes_.
  if (!GetTaxOffices(error)) {
    common::Warn("获取税款所属税务机关代码失败：" + error);
    return false;
  }
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  // The months are widened to whole days: a start of "2024-01" becomes "2024-01-01", and the end
  // month is taken to its last day.
  TaxReceiptQuery query{.taxOffices = taxOfficeCodes_,
                        .voucherKinds = init_.value("pzzlList", nlohmann::json::array()),
                        .xtgnDm = jfrlxDm_ == "3" ? kReceiptRefundFunction : "SBF00001A0700079",
                        .skssqq = startMonth + "-01",
                        .skssqz = LastDayOfMonth(endMonth),
                        .sbjbjgDm = chosen.sbjbjgDm,
                        .dwbh = chosen.dwbh,
                        .waitText = kQueryingHint};
  // The status check runs only when the receipt query has not failed. Either failure is reported
  // with the service's own message, not with the local error text.
  if (select_zgdjxx::QueryTaxReceipts(hint, query, wayItems_, error) == kQueryFailed ||
      CheckReceiptStatus(hint, wayItems_, kQueryingHint) == kQueryFailed) {
    common::Warn("查询失败：" + GetITfglServiceIntf()->GetErrorMsg());
    return false;
  }
  if (wayItems_.empty()) {
    common::Warn("该单位无可退费税票信息");
    return false;
  }
  rtl::ComPtr<common::ISyspzxxIntf> settings = common::GetISyspzxxIntf();
  // Without the parameters the declared-list switch is unknown; going on would take the wrong road.
  if (!settings->synCxkxtcsCx(nullptr, false)) {
    rtl::ComPtr<common::IErrorInfo> failure;
    settings->GetErrorInfo(failure);
    common::Warn(failure != nullptr ? failure->GetMessage() : std::string());
    return false;
  }
  std::string switchValue;
  settings->GetCxkxtcs(kDeclaredListSwitch, switchValue);
  // Only "Y", in either case, turns the switch on; an empty or different value leaves it off.
  declaredListSwitch_ = rtl::SameText(switchValue, "Y");
  // The two roads report failure differently, one by kQueryFailed and the other by false, and are
  // brought to one flag here. Both work with the same year caches.
  const bool yearsLoaded =
      declaredListSwitch_
          ? RequestDeclaredYears(hint, jfrlxDm_, startMonth, endMonth, caches_.yearCaches, error) != kQueryFailed
          : LoadDeclaredYears(jfrlxDm_, startMonth, endMonth, caches_.yearCaches, error);
  if (!yearsLoaded) {
    common::Warn("查询社保费已申报清单失败：" + error);
    return false;
  }
  // A failure here is only reported, and the receipts found are still shown. The hint is hidden
  // first so that it does not stand beside the message.
  if (select_zgdjxx::QueryPaymentKinds(hint, wayItems_, "yzpzxh", "hzmxxh", error) == kQueryFailed) {
    hint.Hide();
    common::Inform(error);
  }
  isDzsphm_sptf->ClearItems();
  isDzsphm_sptf->AddItem(kAllReceipts, nullptr);
  // The "all" entry is selected before the filter is called below, so the first display takes in
  // every line found.
  isDzsphm_sptf->SetText(kAllReceipts);
  // Matching works on wayItems_ and has to precede the filter, which copies its lines from there
  // into shownReceipts_.
  for (const std::string& receipt : MatchReceipts(wayItems_, {jfrlxDm_, declaredListSwitch_})) {
    isDzsphm_sptf->AddItem(receipt, nullptr);
  }
  btnSptfResultSearchClick(nullptr);
  return true;
}

// Serves as the button's handler and is also called directly after a search and after a
// submission, to rebuild the shown lines from wayItems_.
void TfrmNewDwtfsq::btnSptfResultSearchClick(vcl::TObject*) {
  if (mode_ != static_cast<int32_t>(NewRefundMode::kByReceipt)) return;
  const std::string receipt = rtl::Trim(isDzsphm_sptf->Text());
  shownReceipts_ = nlohmann::json::array();
  for (const auto& line : wayItems_) {
    // The number has to match exactly, so typed text that is only part of a number shows nothing.
    // The lines are copies: later changes to shownReceipts_ do not reach wayItems_ by themselves.
    if (receipt == kAllReceipts || RefundPathText(line, "dzsphm") == receipt) shownReceipts_.push_back(line);
  }
  FillReceiptGrid();
}

// Rebuilds the grid with every box unticked, so filtering again drops the ticks made before. Row n
// shows shownReceipts_[n - 1], and the tick handling and the colouring rely on that.
void TfrmNewDwtfsq::FillReceiptGrid() {
  ClearGrid();
  if (grid_ == nullptr || shownReceipts_.empty()) return;
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(shownReceipts_.size()) + 1);
  for (int row = 1; row < grid_->RowCount(); ++row) {
    grid_->SetRowHeights(row, kReceiptRowHeight);
    grid_->AddCheckBox(0, row, false);
    const auto cells = ReceiptGridCells(shownReceipts_[static_cast<size_t>(row - 1)]);
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  }
  // Comes last, when all rows and their boxes exist.
  MergeReceiptCheckBoxes();
}

// Gives neighbouring lines with the same "mergeText" one common box. With keys A, A, B the run
// starts at first = 1, last moves to 2 and two rows are merged; then first = 3 stands alone and is
// left as it is. Equal keys that are not adjacent are not joined.
void TfrmNewDwtfsq::MergeReceiptCheckBoxes() {
  const int rows = static_cast<int>(shownReceipts_.size());
  int first = 1;
  while (first <= rows) {
    const std::string key = RefundPathText(shownReceipts_[static_cast<size_t>(first - 1)], "mergeText");
    int last = first;
    // Since last counts grid rows from 1 and the array counts from 0, index last is the line after
    // row last.
    while (last < rows && rtl::SameText(RefundPathText(shownReceipts_[static_cast<size_t>(last)], "mergeText"), key)) {
      ++last;
    }
    if (last > first) grid_->MergeCells(0, first, 1, last - first + 1);
    first = last + 1;
  }
}

// Unticking needs no check and is passed on at once. Ticking is allowed only for valid lines: a
// data row is checked by TickReceiptRows, while the title box asks this of every shown line.
void TfrmNewDwtfsq::ReceiptCheckBoxClick(int col, int row, bool checked) {
  if (!checked) {
    common::SyncGridCheckBoxes(*grid_, col, row, false);
    return;
  }
  if (row > 0) {
    TickReceiptRows(col, row);
    return;
  }
  const bool anyInvalid = std::any_of(shownReceipts_.begin(), shownReceipts_.end(),
                                      [](const nlohmann::json& line) { return !IsValidLine(line); });
  if (anyInvalid) {
    // The click has already set the box, so a refusal has to take the tick back.
    grid_->SetCheckBoxState(col, 0, false);
    common::Warn("存在税票没有找到对应的申报明细信息、或未匹配到社保费适用类型，不可全部勾选。");
    return;
  }
  common::SyncGridCheckBoxes(*grid_, col, 0, true);
}

void TfrmNewDwtfsq::TickReceiptRows(int col, int row) {
  // A box that is not merged stands for its own row alone; a merged one stands for all the lines
  // it covers.
  const int span = grid_->IsMergedCell(col, row) ? grid_->CellSpan(col, row).Y : 1;
  for (int covered = row; covered < row + span && covered <= static_cast<int>(shownReceipts_.size()); ++covered) {
    const nlohmann::json& line = shownReceipts_[static_cast<size_t>(covered - 1)];
    // One invalid line refuses the whole box, even when the other lines under it are valid, and
    // that line's own "errMsg" is the explanation.
    if (!IsValidLine(line)) {
      grid_->SetCheckBoxState(col, row, false);
      common::Warn(RefundPathText(line, "errMsg"));
      return;
    }
  }
  common::SyncGridCheckBoxes(*grid_, col, row, true);
}

// Turns the ticked rows into applications, one AddReceiptDetail call per line, and returns false
// with a message when none results. Each row's box state is read by itself, so the boxes of a
// merged run count line by line.
bool TfrmNewDwtfsq::CollectReceiptApplications(common::TWaitHint& hint) {
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  TRefundDocument document(
      RefundDocumentFactsFromServices(jfrlxDm_, chosen.sbjbjgDm, chosen.dwbh, workflow_, area_ == "31"));
  for (int row = 1; grid_ != nullptr && row <= static_cast<int>(shownReceipts_.size()); ++row) {
    bool ticked = false;
    if (!grid_->GetCheckBoxState(0, row, ticked) || !ticked) continue;
    nlohmann::json& shown = shownReceipts_[static_cast<size_t>(row - 1)];
    // AddReceiptDetail changes the line, so its earlier content is kept to find the twin in
    // wayItems_; the changed line would no longer compare equal. Of two identical lines, the first
    // twin differs once it has received its id, and the next search then finds the second.
    const nlohmann::json before = shown;
    document.AddReceiptDetail(shown);
    // The result list keeps the application's id, so that a submission takes its receipts away.
    const auto same = std::find(wayItems_.begin(), wayItems_.end(), before);
    if (same != wayItems_.end()) (*same)["tdsfuuid"] = shown["tdsfuuid"];
  }
  // Assigned before the check, so a try without ticks also clears the applications of an earlier
  // one.
  applications_ = document.Applications();
  if (!applications_.empty()) return true;
  hint.Hide();
  common::Inform("请先选择退费的税票信息。");
  return false;
}

}  // namespace velquor
