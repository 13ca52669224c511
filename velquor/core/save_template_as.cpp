/*
 * Copies a template from the module's own folder to a path chosen in a dialog. SaveTemplateAs
 * checks the source before it opens the dialog, so the user is not asked for a name when there is
 * nothing to copy.
 */
#include "velquor/core/save_template_as.h"

#include "common/host_window.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "velquor/core/export_target.h"
#include "win/path.h"

namespace velquor {

std::string GetModuleDir() { return win::IncludeTrailingPathDelimiter(win::ExtractFilePath(common::GetModuleFileNameStr())); }

bool SaveTemplateAs(const std::string& defaultFileName, const std::string& templateName, std::string& savedPath) {
  auto ui = common::GetIUIService();
  const std::string source = win::ResolvePathFrom("Templates\\" + templateName, GetModuleDir());
  if (!win::FileExists(source)) {
    ui->ShowWarning("模板文件不存在。", 0);
    return false;
  }
  const std::string target = ChooseExportTarget(defaultFileName, win::ExtractFileExt(source));
  if (target.empty()) return false;
  if (win::FileExists(target)) {
    ui->ShowWarning("\"" + target + "\"已经存在。", 0);
    return false;
  }
  // A file made meanwhile by another is not replaced either.
  try {
    // False means that the target has come into being since the check above; other failures arrive
    // as exceptions.
    if (!common::CopyToNewFile(source, target)) {
      ui->ShowWarning("\"" + target + "\"已经存在。", 0);
      return false;
    }
  } catch (const std::exception&) {
    ui->ShowWarning("复制文件失败。", 0);
    return false;
  }
  // Set only after the copy succeeded; on the other paths the caller's text stays unchanged.
  savedPath = target;
  return true;
}

}  // namespace velquor
