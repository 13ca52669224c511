/*
 * Looks up single values in the static configuration file, building the path and opening the file
 * again on each call.
 */
#include "common/cfg_util.h"

#include "rtl/ini_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace common {

// The key comes before the section here, the reverse of ReadString.
std::string TCfgUtil::ReadStaticCfg(const std::string& key, const std::string& section,
                                    const std::string& defaultValue) {
  const std::string file = win::ResolvePath(win::ApplicationFolder() + "AppComs\\Main\\JexStatic.cfg");
  if (!win::FileExists(file)) return defaultValue;
  return rtl::IniFile(file).ReadString(section, key, defaultValue);
}

bool TCfgUtil::IsFk() { return rtl::SameText(ReadStaticCfg("fk", "StaticInfo", ""), "1"); }

}  // namespace common
