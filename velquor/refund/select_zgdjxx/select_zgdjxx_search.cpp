// The filter and search of the over-payment selection: the filter boxes, the query they make, and the
// search that asks the gateway only when the filter is not a narrowing of the last one.

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "rtl/strings.h"
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"
#include "velquor/core/refund_combo.h"
#include "velquor/refund/zgdjxx_filter.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {

namespace {

// The search controls and the dialog disabled and the wait hint shown while the gateway is asked.
class ZgdjxxSearchGuard {
public:
  explicit ZgdjxxSearchGuard(TFrmSelectZgdjxx& dialog) : dialog_(dialog) {
    // The button goes first and the whole dialog after it, so a second search cannot be started by
    // the user while this one is waiting.
    dialog_.btnSearchZgmxtf->SetEnabled(false);
    dialog_.btnOk->SetEnabled(false);
    dialog_.SetEnabled(false);
    hint_.Show(kQueryingHint);
  }
  // btnOk is deliberately not enabled here. FillGrid has set it by the number of rows shown, and
  // after a search without a result it must stay disabled.
  ~ZgdjxxSearchGuard() {
    hint_.Hide();
    dialog_.SetEnabled(true);
    dialog_.btnSearchZgmxtf->SetEnabled(true);
  }
  ZgdjxxSearchGuard(const ZgdjxxSearchGuard&) = delete;
  ZgdjxxSearchGuard& operator=(const ZgdjxxSearchGuard&) = delete;
  common::TWaitHint& Hint() { return hint_; }

private:
  TFrmSelectZgdjxx& dialog_;
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};  // shown after the dialog is disabled
};

void AppendLine(std::string& text, const std::string& line) {
  // The line break goes only between two messages, so a single warning has no blank line above it.
  if (!text.empty()) text += "\n";
  text += line;
}

}  // namespace

void TFrmSelectZgdjxx::FillFilterBoxes() {
  FillCombo(*cbbDjsqly, {{"缴费基数调整", "01"}, {"费率调整", "02"}, {"单位职工减员", "03"}}, true);
  // The listed entries start at index 1 of the box. "未申请" carries the text "null" as its code and
  // stands for rows whose "hyzt" is empty.
  FillCombo(*cbbHyzt, {{"未申请", "null"}, {"核验不通过", "02"}}, true);
  FillCombo(*cbbZjlx, IdTypeEntries(), true);
}

// Collects the boxes and the caller's arguments and leaves the checks to BuildZgdjxxQuery. On a
// refusal it shows the reason, moves the focus to the box named in the refusal, if it is one of
// the three below, and returns false.
bool TFrmSelectZgdjxx::BuildQuery(nlohmann::json& query) {
  const select_zgdjxx::ZgdjxxFilterInput input{.startMonth = rtl::Trim(dtFkssqq->Text()),
                                                .endMonth = rtl::Trim(dtFkssqz->Text()),
                                                .djsqly = Chosen(*cbbDjsqly),
                                                .name = edtXm->Text(),
                                                .sfzjlxDm = Chosen(*cbbZjlx),
                                                .sfzjhm = edtZjhm->Text(),
                                                .sbjbjgDm = arguments_.sbjbjgDm,
                                                .dwbh = arguments_.dwbh,
                                                .zsxmDmList = arguments_.zsxmDmList,
                                                .requireIdentity = area31_};
  select_zgdjxx::ZgdjxxQueryRefusal refusal;
  if (select_zgdjxx::BuildZgdjxxQuery(input, query, refusal)) return true;
  if (refusal.warning) common::GetIUIService()->ShowWarning(refusal.text, 0);
  else common::GetIUIService()->ShowInfo(refusal.text, 0);
  if (refusal.focus == "grxm") edtXm->SetFocus();
  else if (refusal.focus == "sfzjlx_dm") cbbZjlx->SetFocus();
  else if (refusal.focus == "sfzjhm") edtZjhm->SetFocus();
  return false;
}

void TFrmSelectZgdjxx::Search() {
  nlohmann::json query;
  // A refused filter returns before ClearGrid, so the rows of the previous search stay on screen.
  if (!BuildQuery(query)) return;
  ClearGrid();
  // After loading 2024-01 to 2024-06, a start of 2024-02 only filters, while 2023-12 asks the
  // gateway again. lastQuery is not replaced on the filtering path: it must keep describing what
  // was loaded, so that going back to 2024-01 needs no new request either.
  if (!select_zgdjxx::NeedRequery(selection_.lastQuery, selection_.loadedRows, query)) {
    ShowFiltered(query);
    return;
  }
  // QueryAndJoin works from this stored query and passes it to ShowFiltered at the end, so it is
  // set before the gateway is asked.
  selection_.lastQuery = query;
  selection_.loadedRows = nlohmann::json::array();
  std::string warning;
  {
    // The inner block ends the guard before the warning is shown, so the hint is gone and the
    // dialog is enabled again when the message appears.
    ZgdjxxSearchGuard guard(*this);
    QueryAndJoin(guard.Hint(), warning);
  }
  if (!warning.empty()) common::GetIUIService()->ShowWarning(warning, 0);
}

void TFrmSelectZgdjxx::QueryAndJoin(common::TWaitHint& hint, std::string& warning) {
  std::string error;
  std::string earliestStart;
  std::string latestEnd;
  const int32_t found = select_zgdjxx::QueryOverpayments(hint, selection_, error, earliestStart, latestEnd);
  if (found == kQueryFailed) {
    warning = "查询职工可抵（退）费信息失败" + error;
    return;
  }
  // The user chose not to go on, so the search ends without a message and with an empty grid.
  if (found == kQueryDeclined) return;
  if (selection_.loadedRows.empty()) {
    warning = "未查询到职工可抵（退）费信息";
    return;
  }
  // The receipts are asked for over the period reported with the over-payments, not over the
  // months typed in the filter.
  const TaxReceiptQuery receiptQuery{.taxOffices = arguments_.taxOffices,
                                     .voucherKinds = arguments_.voucherKinds,
                                     .xtgnDm = kSelectionReceiptFunction,
                                     .skssqq = earliestStart,
                                     .skssqz = latestEnd,
                                     .sbjbjgDm = arguments_.sbjbjgDm,
                                     .dwbh = arguments_.dwbh,
                                     .waitText = kQueryingHint};
  nlohmann::json receipts = nlohmann::json::array();
  const int32_t taken = select_zgdjxx::QueryTaxReceipts(hint, receiptQuery, receipts, error);
  if (taken == kQueryFailed || receipts.empty()) {
    // The next search must ask again: what was loaded has no receipts to join.
    selection_.lastQuery = nlohmann::json::object();
    warning = taken == kQueryFailed ? "查询失败：" + error : "未查询到入库税票信息";
    selection_.loadedRows = nlohmann::json::array();
    return;
  }
  // From here on a problem no longer ends the search: the rows are still sorted and shown, and the
  // message is kept for afterwards.
  if (select_zgdjxx::MatchTaxReceipts(hint, selection_, receipts, error)) warning = error;
  if (select_zgdjxx::QueryPaymentKinds(hint, selection_.loadedRows, "yzpzxh", "yzmxxh", error) == kQueryFailed) {
    // Appended rather than assigned, so a message from the matching step is not lost.
    AppendLine(warning, error);
  }
  // FillGrid sorts only in pick mode, so the order of the query mode is made here, once for each
  // load.
  common::TCommonUtils::QuickSortJsonArray(selection_.loadedRows,
                                           {"grdjxh", "skssqq", "skssqz", "yzpzxh", "yzmxxh", "skzlDm"}, true);
  ShowFiltered(selection_.lastQuery);
}

void TFrmSelectZgdjxx::ShowFiltered(const nlohmann::json& query) {
  // The status box is not part of the query. It is applied to the loaded rows at every display, so
  // changing it alone does not lead to a new request.
  shownRows_ = select_zgdjxx::FilterLoaded(selection_.loadedRows, query, Chosen(*cbbHyzt));
  FillGrid();
}

}  // namespace velquor
