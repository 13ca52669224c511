/*
 * Answers content types from a lower-cased table that is filled from the registry on first use.
 */
#include "carravel/transport/http/content_types.h"

#include <map>

#include "rtl/strings.h"
#include "win/last_error.h"
#include "win/registry.h"

namespace carravel {

namespace {

std::map<std::string, std::string> ReadContentTypes() {
  std::map<std::string, std::string> table;
  std::string key;
  for (win::DWORD index = 0; win::RegEnumKeyEx(win::HKEY_CLASSES_ROOT, index, &key) == win::ERROR_SUCCESS; ++index) {
    // Keeps only keys made of a dot and at least one more character.
    if (key.size() < 2 || key[0] != '.') continue;
    auto contentType = win::ReadRegistryString(win::HKEY_CLASSES_ROOT, key, "Content Type");
    if (!contentType) continue;
    std::string trimmed = rtl::Trim(*contentType);
    if (!trimmed.empty()) table[rtl::LowerCase(key)] = rtl::LowerCase(trimmed);
  }
  return table;
}

}  // namespace

std::string ContentTypeOfExtension(const std::string& extension) {
  // Initialised once, even with concurrent first callers; later registry changes are not seen by
  // this process.
  static const std::map<std::string, std::string> table = ReadContentTypes();
  std::string key = rtl::LowerCase(rtl::Trim(extension));
  // An empty extension becomes ".", which the table cannot contain, so it gets the default type.
  if (key.empty() || key[0] != '.') key.insert(0, ".");
  auto found = table.find(key);
  return found == table.end() ? "application/octet-stream" : found->second;
}

}  // namespace carravel
