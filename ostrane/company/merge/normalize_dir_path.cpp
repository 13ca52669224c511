/*
 * Builds the path one character at a time, so d:/a//b becomes d:\a\b\.
 */
#include "ostrane/company/merge/normalize_dir_path.h"

namespace ostrane {

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string NormalizeDirPath(const std::string& folder) {
  std::string result;
  for (char c : folder) {
    if (!IsSlash(c)) {
      result += c;
    } else if (result.empty() || result.back() != '\\') {
      result += '\\';
    }
  }
  // An empty folder also ends here and gives a single "\".
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

}  // namespace ostrane
