#pragma once
// Settings of the installation that several plug-ins read.

namespace common {

class TCfgUtil {
public:
  // "fk" in section "StaticInfo" of "AppComs\Main\JexStatic.cfg" under the host folder is "1" (case
  // ignored); false when the file or the key is missing.
  static bool IsFk();
};

}  // namespace common
