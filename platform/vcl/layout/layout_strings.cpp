/*
 * Replaces a string list's lines with the strings of a layout value when the path names that list.
 */
#include "vcl/layout/layout_strings.h"

#include <string>

#include "rtl/ascii_name.h"
#include "rtl/update_scope.h"

namespace vcl {

bool ReadLayoutStrings(std::string_view path, std::string_view listName, const LayoutValue& value,
                       rtl::StringList& list) {
  if (!rtl::SameAsciiName(path, std::string(listName) + ".Strings")) return false;
  // Converted before Clear, so a value of the wrong kind raises with the list unchanged.
  std::vector<std::string> lines = value.AsStrings();
  rtl::UpdateScope update(list);
  list.Clear();
  for (const std::string& line : lines) list.Add(line);
  return true;
}

}  // namespace vcl
