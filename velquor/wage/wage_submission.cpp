/*
 * Takes rows that have passed the view's checks from a yes/no question through the service's
 * submit to an outcome message or another function, and tells the view whether to close.
 * RunWageSubmission keeps the buttons disabled around the submit, then hands the counts and the
 * error text to ShowOutcome, which may offer the unit total wage first. Setting mayLeave selects
 * the ending that stays open, for which every path returns false.
 */
#include "velquor/wage/wage_submission.h"

#include <exception>

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/wage/wage_records_function.h"
#include "velquor/wage/wage_view_texts.h"

namespace velquor {

namespace {

constexpr char kUnitTotalFunction[] = "M7300-01-16-01-00";

constexpr char kAdjustmentAccepted[] = "缴费工资提交成功，工资申报结果请稍后前往【缴费工资申报记录】功能中查看。";

// The unit-total-wage offer; true when its view was opened.
bool OfferUnitTotalWage(const WageSubmissionEnding& ending) {
  // The question stands last in the chain, so the user is asked only when the function is enabled
  // and a declaration is needed.
  if (!common::GetISyspzxxIntf()->IsFunctionEnabled(kUnitTotalFunction) || !common::GetIDwgzzeManager()->NeedDeclare() ||
      !common::GetIUIService()->AskYesNo("职工缴费工资提交成功，是否立即申报单位工资总额？", 0)) {
    return false;
  }
  if (ending.mayLeave && !ending.mayLeave()) return false;
  common::GetIPlatformManager()->OpenFunction(nullptr, kUnitTotalFunction, "");
  return true;
}

bool ShowOutcome(int32_t total, int32_t accepted, const std::string& error, const WageSubmission& submission,
                 const WageSubmissionEnding& ending) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (accepted == 0) {
    ui->ShowInfo(rtl::Format("提交失败：%s", {error}), 0);
    return false;
  }
  const bool staysOpen = static_cast<bool>(ending.mayLeave);
  // Taking the offer skips the reload and the messages below; declining it, or a mayLeave that
  // answers false, falls through to them.
  if (OfferUnitTotalWage(ending)) return !staysOpen;
  submission.reload();
  if (accepted < total) {
    ui->ShowInfo(rtl::Format(kPartlyAcceptedFormat, {total, accepted, total - accepted, error}), 0);
    return false;
  }
  if (staysOpen) {
    ui->ShowInfo(kAdjustmentAccepted, 0);
    return false;
  }
  ui->ShowInfo("提交成功，请稍后获取申报结果。", 0);
  std::string params;
  if (rtl::SameText(AreaDifferValue("zdfk_jfgzsb"), "true")) {
    common::GetIBaseFuncs()->SetParamValue(params, "autoresponse", "1");
  }
  common::GetIPlatformManager()->OpenFunction(nullptr, kAnnualWageRecordsFunction, params);
  return true;
}

}  // namespace

bool RunWageSubmission(controls::TNuvSpeedButton& button, const WageSubmission& submission,
                       const WageSubmissionEnding& ending) {
  const bool confirmed = common::GetIUIService()->AskYesNo(
      rtl::Format("共[%d]条数据，是否确认提交申报？", {submission.count}), 0);
  // Logged before the early return, so that a declined question also leaves the routine.
  common::LogLeave(submission.routine);
  if (!confirmed) return false;
  auto enable = [&](bool enabled) {
    button.SetEnabled(enabled);
    if (ending.otherButton != nullptr) ending.otherButton->SetEnabled(enabled);
  };
  enable(false);
  int32_t total = 0, accepted = 0;
  std::string error;
  try {
    submission.submit(total, accepted);
    // Taken straight after the submit, before the reload in ShowOutcome runs.
    error = submission.lastError();
  } catch (const std::exception& e) {
    // Without this the rethrow would leave the buttons disabled.
    enable(true);
    common::LogError(std::string("[") + submission.routine + "]" + e.what());
    throw;
  }
  enable(true);
  return ShowOutcome(total, accepted, error, submission, ending);
}

}  // namespace velquor
