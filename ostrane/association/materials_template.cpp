/*
 * Saves a copy of a Word template under a name the user picks. The download finds the source
 * before it opens the dialog, so a missing template is reported without asking for a target. Each
 * failure ends in a warning, a cancelled dialog ends silently, and only a finished copy reaches
 * the success message.
 */
#include "ostrane/association/materials_template.h"

#include <memory>

#include "common/new_file_copy.h"
#include "common/user_messages.h"
#include "ostrane/core/ostrane_accessors.h"
#include "vcl/controls/open_dialog.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr const char* kTemplateName = "关联登记申请表.docx";

// The target the person chose; "" when cancelled.
std::string ChooseTarget() {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("关联登记申请表|*.docx;");
  dialog->SetFileName(kTemplateName);
  // The extension is settled here, so the caller's check for an existing file sees the final name.
  return dialog->Execute() ? WithDocxExtension(dialog->FileName()) : std::string();
}

}  // namespace

std::string AssociationTemplateFile() {
  std::string folder;
  GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom(std::string("Templates\\Import\\") + kTemplateName, folder);
}

std::string WithDocxExtension(const std::string& chosen) {
  // The comparison is case-sensitive: "a.DOCX" becomes "a.docx", and "a.doc" does too.
  return win::ExtractFileExt(chosen) == ".docx" ? chosen : win::ChangeFileExt(chosen, ".docx");
}

void DownloadAssociationTemplate() {
  const std::string source = AssociationTemplateFile();
  if (!win::FileExists(source)) return common::Warn("模板下载失败：模板文件不存在。");
  const std::string target = ChooseTarget();
  if (target.empty()) return;
  const std::string exists = "\"" + target + "\"已经存在。";
  if (win::FileExists(target)) return common::Warn(exists);
  try {
    // False gets the same warning as the check above; other failures arrive as exceptions.
    if (!common::CopyToNewFile(source, target)) return common::Warn(exists);
  } catch (const std::exception&) {
    return common::Warn("模板下载失败。");
  }
  GetIUIService()->ShowInfo("模板下载成功。", 0);
}

}  // namespace ostrane
