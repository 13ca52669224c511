#pragma once
// The plug-in's own settings file, velquor.ini beside the built plug-in.

#include <string>

namespace velquor {

// The value of key in section; "" when the file or the key is missing.
std::string ReadVelquorSetting(const std::string& section, const std::string& key);

}  // namespace velquor
