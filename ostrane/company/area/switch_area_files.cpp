// The two files the area switch rewrites: the client's static configuration and the rule file.
#include <exception>

#include "common/log.h"
#include "common/text_files.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/company/area/rule_file_refresh.h"
#include "ostrane/company/area/switch_area_dialog.h"
#include "rtl/atomic_file.h"
#include "win/path.h"

namespace ostrane {

namespace {

// Relative: the host's settings writer resolves it under the host's own folder.
constexpr char kStaticConfig[] = "AppComs\\Main\\JexStatic.cfg";
// WriteSetting and ReadSetting must get the same file, section and key, or the check in
// writeJexStatic compares against another entry.
constexpr char kStaticSection[] = "StaticInfo";
constexpr char kAreaKey[] = "areacode";
// Relative too, but to the "M7" sub-application's folder, which updateGzwj looks up itself.
constexpr char kRuleFile[] = "Dictionary\\规则文件.dat";

}  // namespace

bool TFrmSwitchArea::writeJexStatic(const std::string& areaCode, std::string& error) {
  try {
    rtl::ComPtr<host::IBaseFuncs> funcs = GetIBaseFuncs();
    funcs->WriteSetting(kStaticConfig, kStaticSection, kAreaKey, areaCode);
    std::string written;
    // Reads the value back, so that a write that changed nothing yet threw nothing is still
    // reported as a failure.
    funcs->ReadSetting(kStaticConfig, kStaticSection, kAreaKey, "", written);
    if (written == areaCode) return true;
    error = "修改[JexStatic.cfg]失败";
  } catch (const std::exception& e) {
    error = e.what();
    common::LogError("[TFrmSwitchArea.writeJexStatic]异常：" + error);
  }
  return false;
}

void TFrmSwitchArea::updateGzwj() {
  // Declared outside the try so that the handler can tell how far the work got: while it is empty
  // the file was never located, and there is nothing to delete.
  std::string path;
  try {
    std::string folder;
    GetIPlatformManager()->GetSubAppFolder("M7", folder);
    path = win::ResolvePathFrom(kRuleFile, folder);
    rtl::WriteFileAtomically(path, RuleFileDueAgain(common::LoadTextFromFile(path)));
  } catch (const std::exception& e) {
    common::LogError("[TFrmSwitchArea.updateGzwj]异常：" + std::string(e.what()));
    if (!path.empty()) win::DeleteFile(path);
  }
}

}  // namespace ostrane
