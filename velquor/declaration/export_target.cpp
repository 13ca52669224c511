/*
 * Locates the export template below the M7 folder and asks the user for the file to write to.
 */
#include "velquor/declaration/export_target.h"

#include <memory>

#include "common/service_accessors.h"
#include "vcl/controls/open_dialog.h"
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
  dialog->SetFileName(proposed);
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  // The comparison minds case: with ext ".xlsx" both "a.XLSX" and "a.xls" become "a.xlsx", while
  // "a.xlsx" is returned unchanged.
  return win::ExtractFileExt(chosen) == ext ? chosen : win::ChangeFileExt(chosen, ext);
}

}  // namespace velquor
