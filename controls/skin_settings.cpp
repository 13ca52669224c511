/*
 * Reads skin values from an ini file whose folder is the module's own or an override held for the
 * whole process. Colours are read as text and then converted, so a failed read ends as "" and then
 * 0 instead of an exception.
 */
#include "controls/skin_settings.h"

#include <exception>

#include "common/host_window.h"
#include "common/service_accessors.h"
#include "rtl/ini_file.h"
#include "rtl/number_text.h"
#include "win/path.h"

namespace controls {
namespace {

constexpr const char* kSection = "SysSkin";

// Empty means no override. Being a local static, it is created on first use.
std::string& SkinFolderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string GetSkinFolder() {
  const std::string& chosen = SkinFolderOverride();
  if (!chosen.empty()) return win::IncludeTrailingPathDelimiter(chosen);
  return win::IncludeTrailingPathDelimiter(win::ExtractFilePath(common::GetModuleFileNameStr()));
}

void SetSkinFolder(const std::string& folder) { SkinFolderOverride() = folder; }

std::string SkinFileName() { return GetSkinFolder() + "SysSkin.ini"; }

std::string ReadSkinString(const std::string& key) {
  try {
    return rtl::IniFile(SkinFileName()).ReadString(kSection, key, "");
  } catch (const std::exception&) {
    return "";
  }
}

int32_t ReadSkinColor(const std::string& key) {
  try {
    return rtl::StrToIntDef(ReadSkinString(key), 0);
  } catch (const std::exception&) {
    return 0;
  }
}

// The comparison is exact, including case.
bool IsSkinnedScheme(const std::string& scheme) { return scheme == "PQM2" || scheme == "97"; }

std::string CurrentSkinScheme() {
  std::string scheme;
  try {
    // Without a platform manager the scheme stays ""; if the call throws, whatever it had written
    // is dropped.
    if (auto platform = common::GetIPlatformManager()) platform->GetSchemeCode(scheme);
  } catch (const std::exception&) {
    return "";
  }
  return scheme;
}

}  // namespace controls
