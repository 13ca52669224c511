#include "carravel/core/ini_access.h"

#include <exception>

#include "rtl/ini_file.h"
#include "win/path.h"

namespace carravel {

void ReadIniString(const std::string& file, const std::string& section, const std::string& key, std::string& value,
                   const std::string& defaultValue) {
  if (!win::FileExists(file) || section.empty() || key.empty()) return;
  try {
    value = rtl::IniFile(win::ResolvePath(file)).ReadString(section, key, defaultValue);
  } catch (const std::exception&) {
    // An unreadable file reads as nothing.
  }
}

void WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  try {
    win::ForceDirectories(win::ExtractFileDir(file));
    if (section.empty() || key.empty()) return;
    rtl::IniFile(win::ResolvePath(file)).WriteString(section, key, value);
  } catch (const std::exception&) {
    // Settings written here are conveniences; losing one must not stop the caller.
  }
}

}  // namespace carravel
