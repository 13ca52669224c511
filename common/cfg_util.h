#pragma once
// The host installation's static configuration "AppComs\Main\JexStatic.cfg" beside the host program.

#include <string>

namespace common {

class TCfgUtil {
public:
  // The key's value in the section; the default when the file is missing or has no such key.
  static std::string ReadStaticCfg(const std::string& key, const std::string& section,
                                   const std::string& defaultValue);
  // [StaticInfo] "fk" is "1" (letter case ignored): the per-company store is split from the template.
  static bool IsFk();
};

}  // namespace common
