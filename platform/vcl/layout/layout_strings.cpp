#include "vcl/layout/layout_strings.h"

#include <string>

#include "rtl/ascii_name.h"

namespace vcl {

bool ReadLayoutStrings(std::string_view path, std::string_view listName, const LayoutValue& value,
                       rtl::StringList& list) {
  if (!rtl::SameAsciiName(path, std::string(listName) + ".Strings")) return false;
  std::vector<std::string> lines = value.AsStrings();
  list.BeginUpdate();
  try {
    list.Clear();
    for (const std::string& line : lines) list.Add(line);
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
  return true;
}

}  // namespace vcl
