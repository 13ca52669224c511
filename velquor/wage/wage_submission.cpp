#include "velquor/wage/wage_submission.h"

#include <exception>

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"

namespace velquor {

namespace {

constexpr char kRecordsFunction[] = "M7300-01-03-02-00";
constexpr char kUnitTotalFunction[] = "M7300-01-16-01-00";

bool ShowOutcome(int32_t total, int32_t accepted, const std::string& error, const std::function<void()>& reload) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (accepted == 0) {
    ui->ShowInfo(rtl::Format("提交失败：%s", {error}), 0);
    return false;
  }
  if (common::GetISyspzxxIntf()->IsFunctionEnabled(kUnitTotalFunction) && common::GetIDwgzzeManager()->NeedDeclare() &&
      ui->AskYesNo("职工缴费工资提交成功，是否立即申报单位工资总额？", 0)) {
    common::GetIPlatformManager()->OpenFunction(nullptr, kUnitTotalFunction, "");
    return true;
  }
  reload();
  if (accepted < total) {
    ui->ShowInfo(rtl::Format("本次共提交[%d]条数据\r\n成功[%d]条，请在“申报记录”模块获取申报结果\r\n失败[%d]条，错误原因 \r\n%s",
                             {total, accepted, total - accepted, error}),
                 0);
    return false;
  }
  ui->ShowInfo("提交成功，请稍后获取申报结果。", 0);
  std::string params;
  if (rtl::SameText(AreaDifferValue("zdfk_jfgzsb"), "true")) {
    common::GetIBaseFuncs()->SetParamValue(params, "autoresponse", "1");
  }
  common::GetIPlatformManager()->OpenFunction(nullptr, kRecordsFunction, params);
  return true;
}

}  // namespace

bool RunWageSubmission(controls::TNuvSpeedButton& button, const WageSubmission& submission) {
  const bool confirmed = common::GetIUIService()->AskYesNo(
      rtl::Format("共[%d]条数据，是否确认提交申报？", {submission.count}), 0);
  common::LogLeave(submission.routine);
  if (!confirmed) return false;
  button.SetEnabled(false);
  int32_t total = 0, accepted = 0;
  std::string error;
  try {
    submission.submit(total, accepted);
    error = submission.lastError();
  } catch (const std::exception& e) {
    button.SetEnabled(true);
    common::LogError(std::string("[") + submission.routine + "]" + e.what());
    throw;
  }
  button.SetEnabled(true);
  return ShowOutcome(total, accepted, error, submission.reload);
}

}  // namespace velquor
