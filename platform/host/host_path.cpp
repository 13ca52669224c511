#include "host/host_path.h"

#include <algorithm>

namespace host {

namespace {

std::string WithSlashes(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

}  // namespace

std::string WithTrailingSlash(std::string_view folder) {
  std::string result = WithSlashes(folder);
  while (!result.empty() && result.back() == '/') result.pop_back();
  return result + "/";
}

std::string ResolveHostPath(std::string_view base, std::string_view path) {
  std::string converted = WithSlashes(path);
  if (!converted.empty() && converted.front() == '/') return converted;
  if (base.empty()) return converted;
  std::string joined = WithTrailingSlash(base);
  // A base that already ends in a separator and a path written after it may meet with two slashes.
  size_t start = converted.find_first_not_of('/');
  return joined + (start == std::string::npos ? std::string() : converted.substr(start));
}

}  // namespace host
