/*
 * Covers the steps of an export to a file: finding the generic template, choosing the target,
 * copying a template there and running a writer with its closing message. The path from
 * ChooseExportTarget can go straight to CopyTemplateToNew, once "" has been ruled out as a
 * cancelled dialog.
 */
#include "velquor/core/export_target.h"

#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "vcl/controls/open_dialog.h"
#include "common/wait_hint.h"
#include "rtl/file_write_error.h"
#include "velquor/core/file_names.h"
#include "win/path.h"

namespace velquor {

std::string GenericExportTemplate() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom("Templates\\Export\\通用导出模板.xlsx", folder);
}

std::string ChooseExportTarget(const std::string& proposed, const std::string& ext) {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*" + ext + "|*" + ext);
  // Shortens a long proposal before the dialog sees it; the extension survives.
  dialog->SetFileName(FitFileName(proposed));
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  // Whatever follows the last dot counts as the extension: "report.v2" with ".xlsx" becomes
  // "report.xlsx".
  return win::ExtractFileExt(chosen) == ext ? chosen : win::ChangeFileExt(chosen, ext);
}

bool CopyTemplateToNew(const std::string& source, const std::string& target, CopyFailureText told) {
  auto ui = common::GetIUIService();
  const std::string exists = "\"" + target + "\"已经存在。";
  if (win::FileExists(target)) {
    ui->ShowWarning(exists, 0);
    return false;
  }
  // Stays as it is for kPlain and for a template that cannot be read.
  std::string failure = "导出失败。";
  try {
    // The look above only gives an early warning; what protects an existing file is that
    // CopyToNewFile returns false instead of replacing it.
    if (common::CopyToNewFile(source, target)) return true;
    // Taken between the look and the copy.
    if (told == CopyFailureText::kWithReason) failure = exists;
  } catch (const rtl::EFileWriteError& e) {
    if (told == CopyFailureText::kWithReason) failure = std::string("导出失败：") + e.what();
  } catch (const std::exception&) {
    // An unreadable template has no reason worth telling.
  }
  ui->ShowWarning(failure, 0);
  return false;
}

void WriteExport(const char* hint, const char* success, const std::function<bool(std::string& error)>& write) {
  std::string error;
  bool written = false;
  {
    // Lives in its own block so that the hint is gone before the result message opens.
    common::TWaitHint shown(hint);
    written = write(error);
  }
  if (written) common::GetIUIService()->ShowInfo(success, 0);
  else common::GetIUIService()->ShowWarning(error, 0);
}

}  // namespace velquor
