#pragma once
// What the host's platform manager tells about the running sub-application: its app code, the client's
// area code and the sub-application's settings file.

#include <string>

#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

inline std::string AppCode() {
  std::string code;
  GetIPlatformManager()->GetAppCode(code);
  return code;
}

inline std::string AreaCode() {
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  return area;
}

inline std::string SettingsFile() {
  std::string file;
  GetIPlatformManager()->GetSettingsFile(AppCode(), file);
  return file;
}

}  // namespace ostrane
