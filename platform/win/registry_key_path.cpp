/*
 * Builds and takes apart backslash-separated key paths by plain string work, without looking up
 * any key or folding case.
 */
#include "win/registry_key_path.h"

namespace win {

namespace {
constexpr char kDelimiter = '\\';
}  // namespace

std::string JoinKeyPath(std::string_view base, std::string_view subKey) {
  std::string path(base);
  size_t start = 0;
  // An empty subKey adds nothing. With base "a", "\b\\c" gives "a\b\c": the empty stretches at 0
  // and 3 are skipped.
  while (start <= subKey.size()) {
    size_t end = subKey.find(kDelimiter, start);
    if (end == std::string_view::npos) end = subKey.size();
    if (end > start) (path += kDelimiter) += subKey.substr(start, end - start);
    start = end + 1;
  }
  return path;
}

bool IsRootKeyPath(std::string_view path) { return path.find(kDelimiter) == std::string_view::npos; }

std::string SubKeyPrefix(std::string_view path) { return std::string(path) + kDelimiter; }

// The comparison is exact, so both arguments must be folded alike. The prefix itself does not
// count as a subkey.
bool IsDirectSubKey(std::string_view path, std::string_view prefix) {
  return path.size() > prefix.size() && path.starts_with(prefix) &&
         path.find(kDelimiter, prefix.size()) == std::string_view::npos;
}

std::vector<std::string> KeyPathAndAncestors(std::string_view path) {
  std::vector<std::string> paths;
  for (size_t end = path.find(kDelimiter); end != std::string_view::npos; end = path.find(kDelimiter, end + 1)) {
    paths.emplace_back(path.substr(0, end));
  }
  paths.emplace_back(path);
  return paths;
}

}  // namespace win
