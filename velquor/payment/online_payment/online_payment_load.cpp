// Loading and querying of TFrmOnlinePayment: the arrears, the annuity parameters of areas "12"/"42", the
// declaration records of the fee-period years, and the query condition.

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "host/cjdw_sbf_sb_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "host/ptqy_intf.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/core/last_error_text.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/online_payment/online_payment_view.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_manager_error.h"

namespace velquor {

namespace {

constexpr char kJfcsCode[] = "A0000001072019022";
constexpr char kNothingFound[] = "未查询到欠费信息，请稍后再试。";

std::string DeclarationError() {
  std::string text;
  common::GetIHdsbMgr()->GetErrorText(text);
  return text;
}

void Focus(vcl::TWinControl* control) {
  if (control->CanFocus()) control->SetFocus();
}

std::string Year(const std::string& text) { return rtl::Copy(text, 1, 4); }

// The chosen code of a combo whose related items hold the codes ("" for "请选择").
std::string ComboCode(const controls::TNuvComboBox& combo) {
  const int index = combo.ItemIndex();
  return index >= 1 && index < combo.RelateItems().Count() ? combo.RelateItems()[index] : std::string();
}

// The last day of the month "yyyy-mm".
std::string MonthEnd(const std::string& yearMonth) {
  int year = 0;
  int month = 0;
  // Copy counts from 1, so the month sits at 6 and 7. "2024-02-10" falls in a leap year and gives
  // "2024-02-29"; "2023-04" gives "2023-04-30". A month that cannot be read counts as 31 days.
  rtl::TryStrToInt(rtl::Copy(yearMonth, 1, 4), year);
  rtl::TryStrToInt(rtl::Copy(yearMonth, 6, 2), month);
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = month >= 1 && month <= 12 ? kDays[month - 1] : 31;
  if (month == 2 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) days = 29;
  return rtl::Copy(yearMonth, 1, 7) + rtl::Format("-%.2d", {days});
}

// The three checks of a from-to pair of edits; "" when they pass.
std::string RangeError(controls::TjwQuillonDateEdit* from, controls::TjwQuillonDateEdit* to, const std::string& word,
                       vcl::TWinControl*& focus) {
  const std::string start = from->Text();
  const std::string end = to->Text();
  if (start.empty() && !end.empty()) {
    focus = from;
    return "请选择" + word + "起";
  }
  if (!start.empty() && end.empty()) {
    focus = to;
    return "请选择" + word + "止";
  }
  // Comparing the texts compares the dates, as the year comes first and the parts have a fixed
  // width. Equal dates pass.
  if (!start.empty() && end < start) {
    focus = from;
    return word + "起不能大于" + word + "止";
  }
  return "";
}

}  // namespace

// Loads the arrears without a condition and fills the grid. A failed load of the arrears stops it;
// a failed sync of the fee-period years or a failed load of sfxys_ does not.
void TFrmOnlinePayment::LoadQfxx() {
  ClearGrid();
  const bool agreementsOffered = TBussinessUtils::IsFunctionEnabled(kPaymentRecordsFunction);
  const bool vouchersOffered = TBussinessUtils::IsFunctionEnabled(kVoucherRecordsFunction);
  auto manager = common::GetIPaymentMgr();
  bool loaded = false;
  std::string message;
  {
    // The block ends this hint before a message opens and before FillGrid shows its own.
    common::TWaitHint hint("查询欠费信息");
    arrears_ = nlohmann::json::array();
    loaded = manager->LoadQfxxList(arrears_, nullptr, 0, nullptr);
    if (!loaded) message = "欠费信息查询失败：" + PaymentMgrLastError();
    // Has to come before FillGrid, as MergeText groups by these parameters in both areas.
    if (loaded && annuityOption_ && (area_ == "12" || area_ == "42")) loaded = LoadAnnuityParams(message);
    if (loaded && !arrears_.empty()) {
      if (agreementsOffered) {
        sfxys_ = nlohmann::json::array();
        // Null marks a failed load, apart from an empty list.
        if (!manager->LoadSfxyList(sfxys_, nullptr, 0)) sfxys_ = nullptr;
      }
      if (vouchersOffered) {
        ckzhs_ = nlohmann::json::array();
        common::GetISbfjnService()->synCxnsrckzhbgxx(common::GetIKjywrInfo()->GetDjxh(), ckzhs_, true, nullptr, 0);
      }
    }
    if (loaded) {
      for (auto& row : arrears_) row["kkztdm"] = "04";
      std::string ignored;
      SyncFeePeriodYears(ignored);
    }
  }
  if (!loaded) {
    const std::string error = PaymentMgrLastError();
    common::Warn(rtl::Pos("10042", error) > 0 ? error : message);
    return;
  }
  const std::string error = PaymentMgrLastError();
  // An error text after a successful load only warns: the grid is still filled, even with no rows.
  if (!error.empty()) {
    common::Warn(error);
  } else if (arrears_.empty()) {
    common::GetIUIService()->ShowInfo(kNothingFound, 0);
    return;
  }
  FillGrid();
}

// Collects the offices of the arrears, each once, and asks for the parameter of each. A value
// starts as the area's fallback and is replaced only by an answer of "Y" or "N", so a failed call
// or another text leaves the fallback in place.
bool TFrmOnlinePayment::LoadAnnuityParams(std::string& message) {
  annuityParams_ = nlohmann::json::object();
  const std::string fallback = AreaDifferValue("ZynjJkCsz");
  for (const auto& row : arrears_) {
    const std::string hsjg = common::TCommonUtils::NullToEmpty(rtl::JsonMemberText(row, "hsjg"));
    if (!hsjg.empty() && !annuityParams_.contains(hsjg)) annuityParams_[hsjg] = fallback;
  }
  bool lastSucceeded = true;
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  for (auto& [office, value] : annuityParams_.items()) {
    std::string answer;
    lastSucceeded = common::GetIPaymentMgr()->GetJfcs(djxh, office, kJfcsCode, answer, 0, 0);
    if (!lastSucceeded) {
      message = "获取缴费参数失败：" + PaymentMgrLastError();
    } else if (rtl::SameText(answer, "Y") || rtl::SameText(answer, "N")) {
      value = answer;
    }
  }
  return lastSucceeded;
}

// Fetches the declaration records for the years the arrears span and then passes arrears_ on to be
// filled from them. It returns true with nothing done when code "3" or the rows are missing, or
// when mergePayment_ is set and the parameter is not "Y".
bool TFrmOnlinePayment::SyncFeePeriodYears(std::string& message) {
  std::string enabled;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_SBJFQXJK", "", enabled);
  if (!(rtl::SameText(enabled, "Y") || !mergePayment_) || !common::TCommonUtils::ContainsCode("3") ||
      arrears_.empty()) {
    return true;
  }
  // Start values at the far ends, so that real years replace them. Rows from 2021-03 to 2021-05
  // and from 2022-01 to 2022-02 give 2021 and 2022.
  std::string first = "9999";
  std::string last = "0000";
  for (const auto& row : arrears_) {
    first = std::min(first, Year(rtl::JsonMemberText(row, "skssqq")));
    last = std::max(last, Year(rtl::JsonMemberText(row, "skssqz")));
  }
  int from = 0;
  int to = 0;
  if (!rtl::TryStrToInt(first, from) || !rtl::TryStrToInt(last, to)) return true;
  auto declarations = common::GetIHdsbMgr();
  for (int year = from; year <= to; ++year) {
    const std::string text = std::to_string(year);
    // A year is entered only after its sync has succeeded, so a known year is not fetched again
    // and a failed one is retried on the next call.
    if (feeYears_.count(text) > 0) continue;
    if (!declarations->SyncSbjl("", "", nullptr, 0, text + "-01", text + "-12")) {
      message = DeclarationError();
      return false;
    }
    feeYears_.insert(text);
  }
  // Runs even when the years were known already, because the callers have just loaded arrears_
  // anew.
  declarations->FillQfxxFromSbjl(arrears_);
  return true;
}

// Works in whole years: 2023-11-20 to 2024-02-10 syncs 2023 and 2024 in full. declarationYears_ is
// kept apart from feeYears_, because these records are asked for by full dates and those by
// fee-period months.
bool TFrmOnlinePayment::SyncDeclarationYears(const std::string& from, const std::string& to, std::string& message) {
  int first = 0;
  int last = 0;
  if (!rtl::TryStrToInt(Year(from), first) || !rtl::TryStrToInt(Year(to), last)) return true;
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  for (int year = first; year <= last; ++year) {
    const std::string text = std::to_string(year);
    if (declarationYears_.count(text) > 0) continue;
    const std::string start = text + "-01-01";
    const std::string end = text + "-12-31";
    if (common::TCommonUtils::ContainsCode("3") && !common::GetIHdsbMgr()->SyncSbjl(start, end, nullptr, 0, "", "")) {
      message = DeclarationError();
      return false;
    }
    if (common::TCommonUtils::ContainsCode("4")) {
      auto special = common::GetICjdwSbfSbIntf();
      // This service and the next report failure as -1, not as false, and each supplies its own
      // error text.
      if (special->SyncSbjl(djxh, 0, start, end, 0, 0, 0, 0) == -1) {
        special->GetErrorText(message);
        return false;
      }
    }
    if (common::TCommonUtils::ContainsCode("C")) {
      auto platform = common::GetIPtqyIntf();
      if (platform->SyncSbjl(start, end, 0, 0, 0, 0) == -1) {
        message = LastErrorText(*platform);
        return false;
      }
    }
    // Entered only when each source in use has succeeded; after a failure the next call asks the
    // sources for this year again.
    declarationYears_.insert(text);
  }
  return true;
}

// Checks both ranges before it fetches anything and puts the focus on the edit to correct. A
// failed sync also returns false with a message, but moves no focus.
bool TFrmOnlinePayment::BuildQueryCondition(nlohmann::json& condition, std::string& message) {
  vcl::TWinControl* focus = nullptr;
  message = RangeError(dtFkSsqq, dtFkSsqz, "费款所属期", focus);
  if (message.empty()) message = RangeError(dtSbrqq, dtSbrqz, "申报日期", focus);
  if (!message.empty()) {
    Focus(focus);
    return false;
  }
  condition = {{"zjtzlsh", rtl::Trim(edtZjtzlsh->Text())},
               {"sbjbjgDm", ComboCode(*cbbSbjbjg)},
               {"sbbm", ComboCode(*cbbDwbh)},
               {"zsxmDm", ComboCode(*cbbZsxm)}};
  // RangeError passes a pair only when both edits are empty or both are filled, so testing the
  // start is enough. March to April 2024 becomes 2024-03-01 to 2024-04-30.
  if (!dtFkSsqq->Text().empty()) {
    condition["skssqq"] = rtl::Copy(dtFkSsqq->Text(), 1, 7) + "-01";
    condition["skssqz"] = MonthEnd(dtFkSsqz->Text());
  }
  // Without a declaration date yzmxList stays absent, which btnSearchClick tells from an empty
  // list: absent sets no limit, empty ends the search.
  if (dtSbrqq->Text().empty()) return true;
  if (!SyncDeclarationYears(dtSbrqq->Text(), dtSbrqz->Text(), message)) return false;
  nlohmann::json lines = nlohmann::json::array();
  if (!common::GetIHdsbMgr()->GetYzmxList(dtSbrqq->Text(), dtSbrqz->Text(), lines) || !lines.is_array()) {
    lines = nlohmann::json::array();
  }
  condition["yzmxList"] = std::move(lines);
  return true;
}

void TFrmOnlinePayment::btnSearchClick(vcl::TObject*) {
  // The local lives until the method returns, on whichever path.
  const auto locked = LockQueryButtons();
  nlohmann::json condition;
  std::string message;
  bool loaded = false;
  {
    common::TWaitHint hint("正在查询，请稍候");
    if (!BuildQueryCondition(condition, message)) {
      hint.Hide();
      common::Warn("查询欠费信息失败：" + message);
      return;
    }
    // Set only once the inputs have passed, so a refused search keeps the earlier condition and
    // the rows on show. The load below gets the address of this member, not of the local.
    condition_ = condition;
    ClearGrid();
    arrears_ = nlohmann::json::array();
    // Records declared in the range carry no voucher: nothing to look for.
    if (condition.contains("yzmxList") && condition["yzmxList"].empty()) {
      hint.Hide();
      common::GetIUIService()->ShowInfo(
          rtl::Format("申报日期%s至%s，未查询到欠费信息", {dtSbrqq->Text(), dtSbrqz->Text()}), 0);
      return;
    }
    loaded = common::GetIPaymentMgr()->LoadQfxxList(arrears_, nullptr, 0, &condition_);
    std::string ignored;
    if (loaded) SyncFeePeriodYears(ignored);
  }
  if (!loaded) {
    common::Warn("查询欠费信息失败：" + PaymentMgrLastError());
    return;
  }
  const std::string error = PaymentMgrLastError();
  if (!error.empty()) {
    common::Warn(error);
    FillGrid();
  } else if (!arrears_.empty()) {
    FillGrid();
  } else {
    common::GetIUIService()->ShowInfo(kNothingFound, 0);
  }
}

}  // namespace velquor
