/*
 * Moves retirees' wages between the service and xlsx files the user picks. An export asks for a
 * target, copies the service's template there and then lets the service fill that copy, so the
 * copy must succeed before the service is called. The import hands the picked file to the service
 * and reports its counts. ExportRetireeRows leaves the messages to its caller through an outcome
 * and a reason, while the other exports and the import inform the user themselves.
 */
#include "velquor/wage/txzggz/retiree_wage_files.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kRetireeExists[] = "[%s]已经存在，请选择其他文件名";
constexpr char kRetireeExportFailed[] = "导出失败：";

std::string RetireeFileName() {
  // "nn" is the minutes, as "mm" is taken by the month: 2 March 2026, 09:05:07 gives
  // 退休职工工资信息20260302090507.xlsx. Two names made within one second are equal.
  return rtl::Format("退休职工工资信息%s.xlsx", {rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())});
}

// Copies the template to a target that must not exist; "" when done, else why not.
std::string CopyRetireeTemplate(host::IhntxzggzIntf& wages, const std::string& target) {
  std::string source;
  wages.GetTemplatePath(source);
  try {
    // False is taken as "the target exists" and an exception as any other reason; both leave as
    // text, so callers test for "" alone.
    if (common::CopyToNewFile(source, target)) return "";
    return rtl::Format(kRetireeExists, {target});
  } catch (const std::exception& e) {
    return e.what();
  }
}

// The chosen new file: "" when cancelled or refused for existing (with the message in that format).
std::string ChooseRetireeFile(const char* existsFormat) {
  const std::string file = ChooseXlsxTarget(RetireeFileName());
  // A cancelled choice is already empty and returns the same way as an accepted name.
  if (file.empty() || !win::FileExists(file)) return file;
  common::Inform(rtl::Format(existsFormat, {file}));
  return "";
}

}  // namespace

std::string RetireeServiceError(host::IhntxzggzIntf& wages) { return LastErrorText(wages); }

RetireeExport ExportRetireeRows(host::IhntxzggzIntf& wages, host::Ihntxzggz_items& rows, std::string& failure) {
  const std::string file = ChooseXlsxTarget(RetireeFileName());
  // failure keeps what the caller passed in.
  if (file.empty()) return RetireeExport::kCancelled;
  if (win::FileExists(file)) {
    failure = rtl::Format(kRetireeExists, {file});
    return RetireeExport::kExists;
  }
  failure = CopyRetireeTemplate(wages, file);
  // A name taken between the choice and the copy is refused like an existing one.
  if (win::FileExists(file) && failure == rtl::Format(kRetireeExists, {file})) return RetireeExport::kExists;
  // The exists text has to be compared before this test, which would turn a name taken meanwhile
  // into kCopyFailed.
  if (!failure.empty()) return RetireeExport::kCopyFailed;
  // failure is "" from the copy here, so kDone leaves it empty.
  if (wages.ExportRows(file, &rows, HostProgressView().Get())) return RetireeExport::kDone;
  failure = RetireeServiceError(wages);
  return RetireeExport::kFailed;
}

void ExportAllRetirees(host::IhntxzggzIntf& wages) {
  const std::string file = ChooseRetireeFile(kRetireeExists);
  if (file.empty()) return;
  if (const std::string failure = CopyRetireeTemplate(wages, file); !failure.empty()) {
    common::Inform(kRetireeExportFailed + failure);
    return;
  }
  common::Inform(wages.ExportRetirees(file, HostProgressView().Get()) ? std::string("导出成功。")
                                                                 : kRetireeExportFailed + RetireeServiceError(wages));
}

void DownloadRetireeTemplate(host::IhntxzggzIntf& wages) {
  const std::string file = ChooseRetireeFile("[%s]已经存在，请选择其他文件名。");
  if (file.empty() || !CopyRetireeTemplate(wages, file).empty()) return;
  wages.FillImportTemplate(file, nullptr);
  common::Inform("下载成功");
}

void ImportRetireeWages(host::IhntxzggzIntf& wages, const std::function<void()>& reload) {
  // The dialog has no owner; the Freer frees it on each return below.
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  if (!dialog->Execute()) return;
  std::string errorFile;
  int32_t succeeded = 0, failed = 0;
  if (!wages.ImportWageFile(dialog->FileName(), errorFile, succeeded, failed, HostProgressView().Get())) {
    common::Inform("导入失败：" + RetireeServiceError(wages));
    return;
  }
  // True from the service can still come with failed lines, so the view is reloaded whatever the
  // counts are.
  reload();
  std::string text = rtl::Format("导入完成，成功 %d 条数据，失败 %d 条数据。", {succeeded, failed});
  // Only a path that names an existing regular file is shown.
  std::error_code ignored;
  // The error_code overload answers false for a failed lookup instead of throwing, and the hint is
  // then left out.
  if (!errorFile.empty() && std::filesystem::is_regular_file(errorFile, ignored)) {
    text += "\r\n" + rtl::Format("可打开 %s ，查询导入错误信息。", {errorFile});
  }
  common::Inform(text);
}

}  // namespace velquor
