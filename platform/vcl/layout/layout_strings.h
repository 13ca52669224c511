#pragma once
// A list of strings that a layout gives a control ("Items.Strings = ('a' 'b')"), read into the control's
// string list.

#include <string_view>

#include "rtl/string_list.h"
#include "vcl/layout/layout_value.h"

namespace vcl {

// When path is listName followed by ".Strings" (ASCII case ignored), replaces list's lines by value's
// strings and answers true; otherwise leaves list alone and answers false.
bool ReadLayoutStrings(std::string_view path, std::string_view listName, const LayoutValue& value,
                       rtl::StringList& list);

}  // namespace vcl
