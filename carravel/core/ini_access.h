#pragma once
// One value of an ini file, for settings that may be missing without harm: failures are silent.

#include <string>

namespace carravel {

// value := the file's value, or defaultValue when the key is absent. When the file does not exist,
// section or key is empty, or the file cannot be read, value stays as the caller passed it.
void ReadIniString(const std::string& file, const std::string& section, const std::string& key, std::string& value,
                   const std::string& defaultValue);
// Creates the file's folder (with missing parents) and, when section and key are given, writes the value.
// Every failure is swallowed.
void WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace carravel
