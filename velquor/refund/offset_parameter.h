#pragma once
// The offset parameter of the payment manager ("SBF00001073023005"): which levy codes each agency may
// offset. Either "null" (offsetting is off) or pieces "agency:code,code" joined by "|".

#include <string>
#include <vector>

#include "rtl/string_list.h"

namespace velquor {

// The map as name=value lines; "null" (any case) gives the single line "null". A piece without ":"
// gives its name with an empty value; empty pieces are left out.
rtl::StringList ParseOffsetParameter(const std::string& value);

// True when the map switches offsetting off (its first line is "null").
bool OffsetSwitchedOff(const rtl::StringList& map);

// The agency's codes (its line's value split at commas, empty parts left out); none without a line.
std::vector<std::string> OffsetCodesOf(const rtl::StringList& map, const std::string& sbjbjgDm);

}  // namespace velquor
