/*
 * Reads single values from an ini file, working out its folder anew on each call.
 */
#include "velquor/core/velquor_settings.h"

#include "rtl/ini_file.h"
#include "win/module.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kSettingsFile[] = "velquor.ini";

std::string ModuleFolder() {
  std::string file;
  // The address of a function in this module identifies the module, so a DLL finds its own folder,
  // not the host program's.
  if (win::HINSTANCE module = win::HInstanceOf(reinterpret_cast<const void*>(&ReadVelquorSetting))) {
    file = win::GetModuleFileName(module);
  }
  if (file.empty()) file = win::RunningProgramPath();
  return win::ExtractFilePath(file);
}

}  // namespace

std::string ReadVelquorSetting(const std::string& section, const std::string& key) {
  return rtl::IniFile(ModuleFolder() + kSettingsFile).ReadString(section, key, "");
}

}  // namespace velquor
