#pragma once
// The values that travel to and from a late-bound object's members: nothing, an integer, a Boolean or a
// text (UTF-8).

#include <cstdint>
#include <string>
#include <variant>

namespace ole {

using OleValue = std::variant<std::monostate, int32_t, bool, std::string>;

// An integer member read as the original's Variant conversion would: a Boolean is 0 or -1, a text of
// digits its number; EOleError for anything else.
int32_t ToInt(const OleValue& value);
// A text member: an integer as decimal, a Boolean as "True"/"False", nothing as "".
std::string ToText(const OleValue& value);

}  // namespace ole
