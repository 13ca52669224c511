/*
 * Submits ticked first-month wages and prepares the file for exporting refused rows. The work
 * special to a view comes in as callbacks: submit fills the counts, reload runs only once
 * something was accepted, and write gets a path where a new template copy already stands. Standard
 * exceptions of submit and of the copy become messages; those of reload and write pass on to the
 * caller.
 */
#include "velquor/wage/first_month/first_month_submission.h"

#include <exception>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "velquor/core/export_target.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_view_texts.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kAllAccepted[] = "缴费工资提交成功，工资申报结果请稍后前往【缴费工资申报记录】功能中查看。";

}  // namespace

void RunFirstMonthSubmission(controls::TNuvSpeedButton& button, host::InjfgzIntf& wages,
                             const FirstMonthSubmission& submission) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  const bool confirmed = ui->AskYesNo(rtl::Format("共[%d]条数据，是否确认提交申报？", {submission.count}), 0);
  // Logged before the answer is looked at, so a no and a yes both close the entry the view opened.
  common::LogLeave(submission.routine);
  if (!confirmed) return;
  button.SetEnabled(false);
  int32_t total = 0, accepted = 0;
  std::string error;
  try {
    submission.submit(total, accepted);
    // Read after a normal return too, because a submit can accept only part of the rows without
    // throwing.
    error = WageServiceError(wages);
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + submission.routine + "]" + e.what());
    error = e.what();
  }
  button.SetEnabled(true);
  // Also covers a throw that came before any count was set; the list is then not reloaded.
  if (accepted == 0) {
    ui->ShowInfo(rtl::Format("提交失败：%s", {error}), 0);
    return;
  }
  submission.reload();
  if (accepted == total) {
    ui->ShowInfo(kAllAccepted, 0);
  } else {
    // With total 5 and accepted 3 the text gets 5, 3, 2 and the error.
    ui->ShowInfo(rtl::Format(kPartlyAcceptedFormat, {total, accepted, total - accepted, error}), 0);
  }
}

void ExportFirstMonthErrorRows(host::InjfgzIntf& wages, int32_t rows,
                               const std::function<void(const std::string&)>& write) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (rows <= 0) {
    ui->ShowInfo("没有数据可以导出", 0);
    return;
  }
  const std::string file =
      ChooseXlsxTarget(rtl::Format("参保职工列表%s.xlsx", {rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())}));
  if (file.empty()) return;
  if (win::FileExists(file)) {
    ui->ShowInfo(rtl::Format(kExportFileExistsFormat, {file}), 0);
    return;
  }
  std::string source;
  wages.GetImportTemplatePath(source);
  // A failed copy is told rather than leaving the service to write into nothing.
  try {
    // A false result gives the same message as the check above, for a file that appeared since.
    if (!common::CopyToNewFile(source, file)) {
      ui->ShowInfo(rtl::Format(kExportFileExistsFormat, {file}), 0);
      return;
    }
  } catch (const std::exception& e) {
    ui->ShowInfo(kExportFailedPrefix + std::string(e.what()), 0);
    return;
  }
  write(file);
}

}  // namespace velquor
