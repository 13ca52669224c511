#pragma once
// Percent-encoding (RFC 3986) of a text's UTF-8 bytes: letters, digits and "-._~" stay, every other
// byte becomes "%XX" with upper-case hex digits.

#include <string>
#include <string_view>

namespace host {

std::string PercentEncode(std::string_view text);

}  // namespace host
