#include "common/cfg_util.h"

#include "rtl/ini_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace common {

bool TCfgUtil::IsFk() {
  const std::string file = win::ResolvePath("AppComs\\Main\\JexStatic.cfg");
  if (!win::FileExists(file)) return false;
  return rtl::SameText(rtl::IniFile(file).ReadString("StaticInfo", "fk", ""), "1");
}

}  // namespace common
