/*
 * Splits an entry's path into plain names or refuses it. Backslashes become slashes first, so the
 * checks that follow see one form only.
 */
#include "sevenzip/entry_path.h"

#include <cctype>

namespace sevenzip {

namespace {

bool StartsWithDriveLetter(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

bool ConfinedEntryPath(const std::string& entryPath, std::vector<std::string>& components) {
  components.clear();
  std::string path = entryPath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || path[0] == '/' || StartsWithDriveLetter(path)) return false;
  size_t start = 0;
  // The <= allows an empty last component: for "a/" start reaches 2, the size, and the empty rest
  // drops out.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(start, end - start);
    // Refuses "a/../b" too, though it would stay inside; components then still holds "a".
    if (component == "..") return false;
    if (!component.empty() && component != ".") components.push_back(component);
    start = end + 1;
  }
  return !components.empty();
}

}  // namespace sevenzip
