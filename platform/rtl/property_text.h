#pragma once
// The text forms of published property values, as layout files write them and property access by name
// reads them: integers in decimal (or $hex / 0x hex on input), floats and date-times as numbers with up to
// 15 significant digits and '.', booleans True/False, enumerations by value name, sets as "[a,b]".
// Malformed text raises EConvertError. Names compare ignoring ASCII case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl::property_text {

std::string FromInteger(int64_t value);
int64_t ToInteger(std::string_view text);

std::string FromFloat(double value);
double ToFloat(std::string_view text);  // finite values only

std::string FromBoolean(bool value);
bool ToBoolean(std::string_view text);

// names[i] names ordinal i.
std::string FromEnum(int64_t ordinal, const std::vector<std::string>& names);
int64_t ToEnum(std::string_view text, const std::vector<std::string>& names);

// names[i] names bit i; brackets are optional on input, blanks around names are ignored.
std::string FromSet(uint64_t bits, const std::vector<std::string>& names);
uint64_t ToSet(std::string_view text, const std::vector<std::string>& names);

// Raises EConvertError when value does not fit the property's type.
[[noreturn]] void ThrowOutOfRange(std::string_view text);

}  // namespace rtl::property_text
