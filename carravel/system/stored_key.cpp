/*
 * Reads a stored text from "carravel.ini" in the module's path and has the host's base functions
 * decode it into the key.
 */
#include "carravel/system/stored_key.h"

#include "carravel/core/module_path.h"
#include "common/service_accessors.h"
#include "rtl/ini_file.h"

namespace carravel {

std::string CarravelStoredKey(const char* section, const char* name) {
  const std::string stored = rtl::IniFile(GetModulePath() + "carravel.ini").ReadString(section, name, "");
  std::string key;
  common::GetIBaseFuncs()->DecodeStoredText(stored, key);
  return key;
}

}  // namespace carravel
