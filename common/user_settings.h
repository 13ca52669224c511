#pragma once
// The views' per-user settings: section/key/value in the settings file that the platform manager names
// for a code, read and written through the host's base functions.

#include <string>

namespace common {

// "" when the key is not set.
std::string ReadUserSetting(const std::string& code, const std::string& section, const std::string& key);
void WriteUserSetting(const std::string& code, const std::string& section, const std::string& key,
                      const std::string& value);

}  // namespace common
