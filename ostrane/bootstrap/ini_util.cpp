/*
 * Reads one ini value, with the caller's default as the fallback.
 */
#include "ostrane/bootstrap/ini_util.h"

#include "rtl/ini_file.h"
#include "win/path.h"

namespace ostrane {

std::string TIniUtil::ReadString(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& defaultValue) {
  // Tested before the IniFile is constructed, so a missing file is never opened.
  if (!win::FileExists(file)) return defaultValue;
  return rtl::IniFile(file).ReadString(section, key, defaultValue);
}

}  // namespace ostrane
