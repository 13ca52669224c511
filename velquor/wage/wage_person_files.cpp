/*
 * Imports wage files chosen by the user, and writes templates and person lists to new xlsx files.
 * Both kinds of output take the same path: ChooseNewFile settles a free name, CopyTemplate copies
 * the import template there, and the service then fills that copy. Each step that fails reports to
 * the user itself, so the callers just stop.
 */
#include "velquor/wage/wage_person_files.h"

#include <exception>
#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/export_target.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_view_texts.h"
#include "win/path.h"

namespace velquor {

namespace {

std::string TimedName(const char* prefix) {
  // In this format "nn" is the minutes, since "mm" is the month: 5 March 2024, 14:07:09 gives
  // "20240305140709" after the prefix.
  return rtl::Format("%s%s.xlsx", {prefix, rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())});
}

// A new file from the save dialog; "" when cancelled or when the name exists (refused with the prefix).
std::string ChooseNewFile(const std::string& proposed, const std::string& existsFormat, const std::string& prefix) {
  const std::string file = ChooseXlsxTarget(proposed);
  if (file.empty()) return "";
  if (!win::FileExists(file)) return file;
  common::Inform(prefix + rtl::Format(existsFormat, {file}));
  return "";
}

// The template copied to a file that must not exist yet.
bool CopyTemplate(const std::string& source, const std::string& target) {
  try {
    // The name was free when it was chosen, but a file may have appeared since, so a refused copy
    // is reported as a taken name.
    if (common::CopyToNewFile(source, target)) return true;
    common::Inform(kExportFailedPrefix + rtl::Format(kExportFileExistsFormat, {target}));
  } catch (const std::exception&) {
    common::Inform(std::string(kExportFailedPrefix) + "模板文件不存在。");
  }
  return false;
}

std::string ImportTemplateOf(host::InjfgzIntf& wages) {
  std::string source;
  wages.GetImportTemplatePath(source);
  return source;
}

}  // namespace

void RunWageImport(host::InjfgzIntf& wages, const WageFileImport& import, const std::function<void()>& reload) {
  // Freer releases the dialog on every way out of the function, the early returns included.
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  if (!dialog->Execute()) return;
  std::string errorFile;
  int32_t total = 0, imported = 0;
  const int32_t result = import(dialog->FileName(), errorFile, total, imported);
  // The sign of the result decides: 0 ends without a message or a reload, a negative one shows the
  // service's error, and a positive one reloads the view and reports the counts.
  if (result == 0) return;
  if (result < 0) {
    common::Inform("导入失败：" + WageServiceError(wages));
    return;
  }
  // Reloading comes before the message, so the view is already up to date while the user reads the
  // counts.
  reload();
  std::string text = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {total, imported});
  // A positive result can still leave rows out, as with 100 read and 97 imported; the error file
  // is named only when it really exists on disk.
  if (!errorFile.empty() && win::FileExists(errorFile)) {
    text += "\r\n" + rtl::Format("可打开 %s ，查询导入错误信息。", {errorFile});
  }
  common::Inform(text);
}

void ImportPersonWages(host::Injfgz_ryIntf& wages, const std::function<void()>& reload) {
  RunWageImport(
      wages,
      [&](const std::string& file, std::string& errorFile, int32_t& total, int32_t& imported) {
        // The service's yes or no becomes 1 or -1, so this import never takes the silent 0 path.
        return wages.ImportWageFile(file, errorFile, total, imported, HostProgressView().Get()) ? 1 : -1;
      },
      reload);
}

void DownloadPersonWageTemplate(host::InjfgzIntf& wages) {
  const std::string file = ChooseNewFile(TimedName("参保职工列表模板"), "[%s]已经存在，请选择其他文件名。", "");
  // The order matters: the template is copied only once a name is settled, and FillImportTemplate
  // below works on that finished copy.
  if (file.empty() || !CopyTemplate(ImportTemplateOf(wages), file)) return;
  if (!wages.FillImportTemplate(file, HostProgressView().Get())) {
    common::Inform(kExportFailedPrefix + WageServiceError(wages));
    return;
  }
  common::Inform("下载成功");
}

void ExportIntoTemplateCopy(host::InjfgzIntf& wages, const WageFileExport& how,
                            const std::function<bool(const std::string& file)>& write) {
  const std::string file =
      ChooseNewFile(TimedName("参保职工列表"), kExportFileExistsFormat, how.refusalPrefixed ? kExportFailedPrefix : "");
  // write is called only after the copy has succeeded, so it can count on a file at that path.
  if (file.empty() || !CopyTemplate(how.templateFile, file)) return;
  const bool exported = write(file);
  // quiet drops only this closing message; a taken name or a failed copy is still reported. The
  // error is read from the service right after write, before another call can replace it.
  if (!how.quiet) common::Inform(exported ? std::string("导出成功。") : kExportFailedPrefix + WageServiceError(wages));
}

void ExportInsuredWagePersons(host::Injfgz_ryIntf& wages) {
  ExportIntoTemplateCopy(wages, {ImportTemplateOf(wages)},
                         [&](const std::string& file) { return wages.ExportInsuredPersons(file, HostProgressView().Get()); });
}

void ExportPersonWageRows(host::Injfgz_ryIntf& wages, host::Injfgz_ryItems& rows, bool quiet) {
  // rows is captured by reference, which is fine because write runs before ExportIntoTemplateCopy
  // returns.
  ExportIntoTemplateCopy(wages, {ImportTemplateOf(wages), !quiet, quiet}, [&](const std::string& file) {
    return wages.ExportRows(file, &rows, HostProgressView().Get());
  });
}

}  // namespace velquor
