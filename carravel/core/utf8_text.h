#pragma once
// Between UTF-8 byte texts (what the gateway and files carry) and wide texts. Both are kept as UTF-8
// strings here, so the conversions only make the text well-formed and cut the trailing zero characters
// that a buffer converted with its terminator leaves behind.

#include <string>
#include <string_view>

namespace carravel {

// A malformed byte becomes U+FFFD, as the system's conversion writes it. Empty in, empty out.
std::string UTF8ToWide(std::string_view utf8);
std::string WideToUTF8(std::string_view wide);

}  // namespace carravel
