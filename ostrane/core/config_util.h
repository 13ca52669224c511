#pragma once
// User configuration values of Ostrane's own sub-application, kept by the host.

#include <string>

namespace ostrane {

class TConfigUtil {
public:
  // Stores the value under the section and name for this plug-in's sub-application.
  static void SetUserConfigParam(const std::string& section, const std::string& name, const std::string& value);
};

}  // namespace ostrane
