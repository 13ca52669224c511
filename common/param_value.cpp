/*
 * Finds the key by plain text search and cuts out what follows: "a=1;b=22" with key "b" gives
 * "22".
 */
#include "common/param_value.h"

namespace common {

std::string GetParamValue(const std::string& text, const std::string& key) {
  // An empty key would otherwise match at the first "=".
  if (key.empty()) return "";
  size_t found = text.find(key + "=");
  if (found == std::string::npos) return "";
  size_t start = found + key.size() + 1;
  size_t end = text.find(';', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace common
