/*
 * Resolves the code to a settings file through the platform manager on every call, then reads or
 * writes one value there through the base functions. Neither the file name nor the value is cached
 * here.
 */
#include "common/user_settings.h"

#include "common/service_accessors.h"

namespace common {

namespace {
std::string SettingsFile(const std::string& code) {
  std::string file;
  common::GetIPlatformManager()->GetSettingsFile(code, file);
  return file;
}
}  // namespace

std::string ReadUserSetting(const std::string& code, const std::string& section, const std::string& key) {
  std::string value;
  common::GetIBaseFuncs()->ReadSetting(SettingsFile(code), section, key, "", value);
  return value;
}

void WriteUserSetting(const std::string& code, const std::string& section, const std::string& key,
                      const std::string& value) {
  common::GetIBaseFuncs()->WriteSetting(SettingsFile(code), section, key, value);
}

}  // namespace common
