#pragma once
// Reading the host's settings: a value of the session's system parameters, and a value of the system
// configuration ("xtcs") with the value it takes when it is not configured.

#include <string>

#include "common/service_accessors.h"

namespace velquor {

inline std::string SysParamValue(const std::string& key) {
  std::string value;
  common::GetISysParamIntf()->GetValue(key, value);
  return value;
}

inline std::string SystemConfigValue(const std::string& name, const std::string& defaultValue) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, defaultValue, value);
  return value;
}

}  // namespace velquor
