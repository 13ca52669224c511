// The employee page of the new-application dialog: its start-up (ways, the leaver source, the offset
// codes), the two sources of entries, the way change, the export of the grid and the collection into
// applications.

#include "common/common_utils.h"
#include "common/grid_look.h"
#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/payment_mgr_intf.h"
#include "rtl/base64.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_manager_error.h"
#include "velquor/refund/employee_detail_list.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"
#include "velquor/refund/offset_parameter.h"
#include "velquor/refund/pending_reduction_match.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_document.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/refund_workbook_export.h"
#include "velquor/refund/zgdjxx_grid_cells.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

constexpr char kRefundWay[] = "1";
constexpr char kOffsetParameter[] = "SBF00001073023005";
// Stored in the leaver button's Tag. LayOutEmployeeButtons shows that button only while the Tag is
// 0, so a refusal outlasts later changes of the way.
constexpr intptr_t kLeaverRefused = 1;
constexpr int kEmployeeRowHeight = 36;

void AppendError(std::string& errors, const std::string& error) {
  if (!errors.empty()) errors += "\r\n";
  errors += error;
}

// The dialog disabled under a wait hint until the scope ends.
class EmployeeBusy {
public:
  EmployeeBusy(TfrmNewDwtfsq& dialog, const std::string& text) : dialog_(dialog) {
    dialog_.SetEnabled(false);
    hint_.Show(text);
  }
  // Undoes the constructor in reverse order, also when an exception leaves the scope. It enables
  // the dialog without looking at its earlier state, so these scopes must not be nested: the inner
  // one would release the dialog while the outer is still working.
  ~EmployeeBusy() {
    hint_.Hide();
    dialog_.SetEnabled(true);
  }
  EmployeeBusy(const EmployeeBusy&) = delete;
  EmployeeBusy& operator=(const EmployeeBusy&) = delete;
  common::TWaitHint& Hint() { return hint_; }

private:
  TfrmNewDwtfsq& dialog_;
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};  // shown after the dialog is disabled
};

// " 200 " gives 200, while an empty or non-numeric text gives the default silently. "0" or "-5"
// also gives the default, but leaves a log entry.
int32_t MaxEmployeeRows() {
  std::string text;
  common::GetISyspzxxIntf()->GetXtcs("ZGMXTF_MAX_COUNT", "", text);
  int count = 0;
  if (!rtl::TryStrToInt(rtl::Trim(text), count)) return kDefaultEmployeeRowsPerApplication;
  if (count <= 0) {
    // A count that cannot hold one row would make no application at all.
    common::LogInfo("ZGMXTF_MAX_COUNT " + text + " is no positive count; the default is used");
    return kDefaultEmployeeRowsPerApplication;
  }
  return count;
}

}  // namespace

bool TfrmNewDwtfsq::WayOffered(const std::string& value) const {
  return cbbDtffs_zgmx->RelateItems().IndexOf(value) >= 0;
}

// Items and RelateItems run in parallel, so the same index must leave both or the entries would
// stand for the wrong codes. A code that is not there changes nothing. The selection is not
// corrected here; callers do that afterwards.
void TfrmNewDwtfsq::RemoveWayEntry(const std::string& value) {
  const int index = cbbDtffs_zgmx->RelateItems().IndexOf(value);
  if (index < 0) return;
  rtl::StringList codes;
  codes.Assign(cbbDtffs_zgmx->RelateItems());
  codes.Delete(index);
  cbbDtffs_zgmx->Items().Delete(index);
  cbbDtffs_zgmx->SetRelateItems(codes);
}

// Called whenever the offered or selected way changes. It shows the buttons, closes the gap
// between them and brings the selection back into range.
void TfrmNewDwtfsq::LayOutEmployeeButtons(bool leaverShown) {
  const bool anyWay = cbbDtffs_zgmx->Items().Count() > 0;
  btnAddDjzg->SetVisible(anyWay);
  btnTjDjyzg->SetVisible(leaverShown && btnTjDjyzg->Tag() == 0);
  controls::TNuvSpeedButton* last = btnTjDjyzg->Visible() ? btnTjDjyzg : btnAddDjzg;
  // The export button follows the last visible source button. An add button at 10 with width 90
  // puts it at 100 plus the gap; if neither source button is visible, it takes the add button's
  // own position.
  btnExportZgmx->SetLeft(last->Left() + (last->Visible() ? last->Width() + kHouseButtonGap : 0));
  if (cbbDtffs_zgmx->ItemIndex() < 0 || cbbDtffs_zgmx->ItemIndex() >= cbbDtffs_zgmx->Items().Count()) {
    cbbDtffs_zgmx->SetItemIndex(anyWay ? 0 : -1);
  }
  // Remembered so that cbbDtffs_zgmxChange can go back to it when the user declines the change.
  employeeWayIndex_ = cbbDtffs_zgmx->ItemIndex();
}

void TfrmNewDwtfsq::InitEmployeePage() {
  EmployeeBusy busy(*this, "初始化");
  btnExportZgmx->SetEnabled(false);
  std::string allowed;
  common::GetISyspzxxIntf()->GetXtcs("ZGMX_TDFFS", "", allowed);
  for (const char* way : {kRefundWay, kOffsetWayCode}) {
    // The parameter is searched for each code as a substring: "1,2" keeps both ways, "1" drops the
    // offset way and an empty text drops both.
    if (allowed.find(way) == std::string::npos) RemoveWayEntry(way);
  }
  cbbDtffs_zgmx->SetItemIndex(cbbDtffs_zgmx->Items().Count() > 0 ? 0 : -1);
  LayOutEmployeeButtons(WayOffered(kRefundWay));
  // Without a way no entry can be added, so neither query is worth starting.
  if (cbbDtffs_zgmx->Items().Count() == 0) return;
  std::string agencySerial;
  std::string parameterSerial;
  std::string errors = StartEmployeeQueries(agencySerial, parameterSerial);
  PollEmployeeQueries(agencySerial, parameterSerial, errors);
  // Runs even after errors, so that an answer which did arrive, or was cached, still takes effect.
  ApplyEmployeeStartAnswers();
  if (!errors.empty()) {
    busy.Hint().Hide();
    common::Warn(errors);
  }
}

// Sends both requests before either is polled, so they are waited for together. A serial left
// empty means there is nothing to wait for, because the answer is cached, not needed, or the
// request failed.
std::string TfrmNewDwtfsq::StartEmployeeQueries(std::string& agencySerial, std::string& parameterSerial) {
  std::string errors;
  rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
  // Null means not answered yet. An empty array counts as an answer, so it is not asked for again.
  if (caches_.agencyConfig.is_null() && btnTjDjyzg->Visible()) {
    std::vector<std::string> codes;
    common::GetICompanyService()->GetSbjbjgCodes(company->GetDjxh(), company->GetZgswjg(), 0, codes);
    rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
    if (!service->synCxSbjbjgJytfPzxxQq(nlohmann::json(codes), agencySerial)) {
      // Cleared in case the failed call wrote something, since PollEmployeeQueries would poll any
      // non-empty serial.
      agencySerial.clear();
      AppendError(errors, service->GetErrorMsg());
    }
  }
  if (caches_.offsetParams.empty() && WayOffered(kOffsetWayCode)) {
    if (!common::GetIPaymentMgr()->RequestParameter(company->GetDjxh(), company->GetZgswjg(), kOffsetParameter,
                                                    parameterSerial)) {
      parameterSerial.clear();
      AppendError(errors, PaymentMgrLastError());
    }
  }
  return errors;
}

// Polls both requests in shared passes. State 0 is an answer and -1 a failure; both end the
// polling of that serial, while any other state leaves it for the next pass. A request still open
// after the last pass adds no error and leaves its cache as it was.
void TfrmNewDwtfsq::PollEmployeeQueries(std::string& agencySerial, std::string& parameterSerial, std::string& errors) {
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  // The start-up goes on with what arrived after its passes, without asking.
  for (int pass = 0; pass < kRefundQueryPasses && (!agencySerial.empty() || !parameterSerial.empty()); ++pass) {
    // The first pass asks at once, so n passes take at most n-1 pauses.
    if (pass > 0) common::TCommonUtils::Delay(kRefundQueryPauseMs);
    if (!agencySerial.empty()) {
      nlohmann::json configs;
      const int32_t state = service->synCxSbjbjgJytfPzxxFk(agencySerial, configs);
      // An answer that is not an array is stored as an empty one, so the cache no longer counts as
      // unanswered.
      if (state == 0) caches_.agencyConfig = configs.is_array() ? configs : nlohmann::json::array();
      if (state == -1) AppendError(errors, service->GetErrorMsg());
      if (state == 0 || state == -1) agencySerial.clear();
    }
    if (!parameterSerial.empty()) {
      std::string value;
      const int32_t state = common::GetIPaymentMgr()->FetchParameter(parameterSerial, value);
      if (state == 0) {
        const rtl::StringList map = ParseOffsetParameter(value);
        caches_.offsetParams.clear();
        for (int i = 0; i < map.Count(); ++i) caches_.offsetParams.push_back(map[i]);
      }
      if (state == -1) AppendError(errors, PaymentMgrLastError());
      if (state == 0 || state == -1) parameterSerial.clear();
    }
  }
}

void TfrmNewDwtfsq::ApplyEmployeeStartAnswers() {
  const std::string agency = SelectedSbjbjgDwbh().sbjbjgDm;
  if (btnTjDjyzg->Visible()) {
    const bool allowed = LeaverSourceAllowed(caches_.agencyConfig, agency);
    // The Tag has to be set before the layout call further down, which would otherwise show the
    // button again.
    if (!allowed) btnTjDjyzg->SetTag(kLeaverRefused);
    btnTjDjyzg->SetVisible(allowed);
  }
  // With no parameter lines the offset way stays on offer and offsetCodes_ stays empty.
  if (caches_.offsetParams.empty()) return;
  rtl::StringList map;
  for (const std::string& line : caches_.offsetParams) map.Add(line);
  if (OffsetSwitchedOff(map)) {
    RemoveWayEntry(kOffsetWayCode);
    // Removing the entry may have left the selection out of range and changes which buttons are
    // needed, so the page is laid out again.
    LayOutEmployeeButtons(WayOffered(kRefundWay));
    return;
  }
  offsetCodes_ = OffsetCodesOf(map, agency);
}

// The listed details were gathered for the previous way, so they are dropped on a change, after
// asking. An empty list changes without a question.
void TfrmNewDwtfsq::cbbDtffs_zgmxChange(vcl::TObject*) {
  if (!wayItems_.empty()) {
    if (!common::GetIUIService()->AskYesNo("您添加的数据还未提交申请，此操作将清空数据，是否继续？", 0)) {
      // The combo box already shows the new entry at this point, so declining has to set the old
      // one back.
      cbbDtffs_zgmx->SetItemIndex(employeeWayIndex_);
      return;
    }
    wayItems_ = nlohmann::json::array();
    FillEmployeeGrid();
  }
  employeeWayIndex_ = cbbDtffs_zgmx->ItemIndex();
  // The leaver source belongs to the refund way and is hidden for the offset way.
  LayOutEmployeeButtons(GetWayCode() == kRefundWay);
}

void TfrmNewDwtfsq::btnAddDjzgClick(vcl::TObject*) {
  std::string error;
  bool offices = false;
  {
    // The inner scope ends before any warning or selection dialog opens, so the hint is gone and
    // this dialog is enabled again by then.
    EmployeeBusy busy(*this, "查询税款所属机关");
    offices = GetTaxOffices(error);
  }
  if (!offices) {
    common::Warn(error);
    return;
  }
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  const std::string way = GetWayCode();
  // The item codes from offsetCodes_ restrict the search for the offset way only; for a refund
  // null is passed instead of a list.
  const ZgdjxxSearchArguments arguments{
      .sbjbjgDm = chosen.sbjbjgDm,
      .dwbh = chosen.dwbh,
      .wayCode = way,
      .taxOffices = taxOfficeCodes_,
      .voucherKinds = init_.value("pzzlList", nlohmann::json::array()),
      .zsxmDmList = way == kOffsetWayCode ? nlohmann::json(offsetCodes_) : nlohmann::json()};
  nlohmann::json rows;
  if (SelectZgdjxx(arguments, rows)) AddChosenEmployees(rows);
}

void TfrmNewDwtfsq::btnTjDjyzgClick(vcl::TObject*) {
  // A copy is edited, so cancelling leaves the remembered values untouched. Confirmed values are
  // kept at once, which lets the user correct them after a failed search; FindLeaverRows clears
  // them after a successful match.
  DjyzgInput input = lastLeaver_;
  if (!ShowTjdjyzg(input)) return;
  lastLeaver_ = input;
  nlohmann::json rows;
  bool found = false;
  {
    EmployeeBusy busy(*this, "添加待减员职工");
    btnTjDjyzg->SetEnabled(false);
    try {
      found = FindLeaverRows(busy.Hint(), input, rows);
    } catch (...) {
      btnTjDjyzg->SetEnabled(true);
      throw;
    }
    btnTjDjyzg->SetEnabled(true);
  }
  nlohmann::json chosen;
  // Opened after the busy scope has ended. If the user declines the view, the list stays as it
  // was.
  if (found && ViewZgdjxx(rows, chosen)) AddChosenEmployees(chosen);
}

// Works in stages, each needing the one before: the leaver's details, those with money left, the
// receipts for the months they span, then the match of both into rows.
bool TfrmNewDwtfsq::FindLeaverRows(common::TWaitHint& hint, const DjyzgInput& input, nlohmann::json& rows) {
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  const nlohmann::json query = {{"xm", rtl::Base64Encode(input.name)}, {"sfzjlx_dm", input.sfzjlxDm},
                                {"sfzjhm", input.sfzjhm},            {"fkssqq", input.start},
                                {"fkssqz", input.end},               {"sbjbjgDm", chosen.sbjbjgDm},
                                {"dwbh", chosen.dwbh}};
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  std::string serial;
  nlohmann::json answer;
  // Starts as failed so that a request which could not even be sent takes the same warning path as
  // a failed wait.
  RefundWaitResult waited{RefundWaitEnd::kFailed, -1};
  if (service->synCxDjyzgTfxx(query, serial)) {
    waited = WaitForRefundSerials(
        hint, {serial}, [&](const std::string& s) { return service->synCxDjyzgTfxxFk(s, answer); },
        {"查询超时，是否继续等待？", "添加待减员职工"});
  }
  // The user chose to stop waiting, so no warning follows.
  if (waited.end == RefundWaitEnd::kDeclined) return false;
  if (waited.end == RefundWaitEnd::kFailed) {
    common::Warn("添加待减员职工失败：" + service->GetErrorMsg());
    return false;
  }
  nlohmann::json details = nlohmann::json::array();
  // The start values lie beyond ordinary dates, so the first detail kept replaces both.
  // Year-month-day texts compare in date order: 2023-01-01 to 2023-01-31 and 2023-03-01 to
  // 2023-03-31 give a span from 2023-01-01 to 2023-03-31.
  std::string earliest = "9999-12-31";
  std::string latest = "1900-01-01";
  if (answer.is_object() && answer.value("sbxxList", nlohmann::json()).is_array()) {
    for (const auto& detail : answer["sbxxList"]) {
      // A detail counts only with a positive amount left. "12.50" stays, while zero, negative or
      // unreadable amounts are skipped and do not widen the span either.
      if (!(ParseRefundAmount(RefundPathText(detail, "syktdje")).value_or(0) > 0)) continue;
      details.push_back(detail);
      earliest = std::min(earliest, RefundPathText(detail, "fkssqq"));
      latest = std::max(latest, RefundPathText(detail, "fkssqz"));
    }
  }
  // Also catches an answer without a usable list. Past this point the span holds real dates and
  // answer is known to be an object, which the later answer.value() call needs.
  if (details.empty()) {
    common::Warn("未查询到职工可退费信息");
    return false;
  }
  std::string error;
  if (!GetTaxOffices(error)) {
    common::Warn("获取税款所属税务机关代码失败：" + error);
    return false;
  }
  const TaxReceiptQuery receiptQuery{.taxOffices = taxOfficeCodes_,
                                     .voucherKinds = init_.value("pzzlList", nlohmann::json::array()),
                                     .xtgnDm = kSelectionReceiptFunction,
                                     .skssqq = earliest,
                                     .skssqz = latest,
                                     .sbjbjgDm = chosen.sbjbjgDm,
                                     .dwbh = chosen.dwbh,
                                     .waitText = "正在查询"};
  nlohmann::json receipts = nlohmann::json::array();
  if (select_zgdjxx::QueryTaxReceipts(hint, receiptQuery, receipts, error) == kQueryFailed) {
    common::Warn("查询失败：" + service->GetErrorMsg());
    return false;
  }
  if (receipts.empty()) {
    common::Warn("未查询到入库税票信息");
    return false;
  }
  if (!MatchPendingReductionReceipts(details, answer.value("djqcxxList", nlohmann::json::array()), rows, receipts,
                                     error)) {
    common::Warn(error);
    return false;
  }
  // The next leaver starts from an empty dialog but the insurance type.
  lastLeaver_ = DjyzgInput{.name = "", .sfzjhm = "", .sfzjlxDm = "", .start = "", .end = "", .xzlxDm = lastLeaver_.xzlxDm};
  // The payment kinds are an addition to rows that are already matched, so a failure here is only
  // reported and the rows are still returned.
  if (select_zgdjxx::QueryPaymentKinds(hint, rows, "yzpzxh", "hzmxxh", error) == kQueryFailed) {
    common::GetIUIService()->ShowInfo(error, 0);
  }
  return true;
}

// Merging comes before sorting, and the grid is filled last, because grid row n must show element
// n-1 of wayItems_.
void TfrmNewDwtfsq::AddChosenEmployees(const nlohmann::json& chosen) {
  EmployeeBusy busy(*this, "加载数据");
  MergeEmployeeDetails(wayItems_, chosen, area_ == "31");
  SortEmployeeDetails(wayItems_);
  FillEmployeeGrid();
}

void TfrmNewDwtfsq::FillEmployeeGrid() {
  // The grid exists only once FormShow has created it.
  if (grid_ == nullptr) return;
  ClearGrid();
  const int count = static_cast<int>(wayItems_.size());
  // Row 0 holds the titles, so three details need four rows. Column 0 takes the running number,
  // which shifts the detail cells one column to the right.
  if (count > 0) grid_->SetRowCount(count + 1);
  for (int i = 0; i < count; ++i) {
    const int row = i + 1;
    grid_->SetRowHeights(row, kEmployeeRowHeight);
    grid_->SetCells(0, row, std::to_string(row));
    const auto cells = ZgdjxxGridCells(wayItems_[i]);
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  }
  btnExportZgmx->SetEnabled(count > 0);
}

void TfrmNewDwtfsq::btnExportZgmxClick(vcl::TObject*) {
  btnExportZgmx->SetEnabled(false);
  try {
    // The texts come from the grid, so the workbook holds what is shown; record 0 is read from
    // grid row 1.
    ExportRecordsWithDialog("职工明细退费.xlsx", NewRefundGridTitles(mode_), wayItems_.size(),
                            [this](size_t record, int col) { return grid_->Cells(col, static_cast<int>(record) + 1); });
  } catch (...) {
    // Restored from the list's state rather than simply enabled, since an empty list has nothing
    // to export.
    btnExportZgmx->SetEnabled(!wayItems_.empty());
    throw;
  }
  btnExportZgmx->SetEnabled(!wayItems_.empty());
}

bool TfrmNewDwtfsq::CollectEmployeeApplications(common::TWaitHint& hint) {
  if (wayItems_.empty()) {
    hint.Hide();
    common::Warn("无可退（抵）费职工明细");
    return false;
  }
  const SelectedSbjbjgDwbhPair chosen = SelectedSbjbjgDwbh();
  TRefundDocument document(
      RefundDocumentFactsFromServices(jfrlxDm_, chosen.sbjbjgDm, chosen.dwbh, workflow_, area_ == "31"));
  // A refund starts the collection with 3 and any other way code, the empty one included, with 4.
  // The row limit is read afresh for each collection.
  document.StartEmployeeCollection(GetWayCode() == kRefundWay ? 3 : 4, MaxEmployeeRows());
  for (const auto& entry : wayItems_) document.AddEmployeeDetail(entry);
  // Replaced only after every detail has gone in, so an exception on the way leaves the earlier
  // applications in place. wayItems_ is not emptied here.
  applications_ = document.Applications();
  return true;
}

}  // namespace velquor
