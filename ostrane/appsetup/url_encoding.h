#pragma once
// The URL as the download client sends it: every character beyond ASCII as its UTF-8 bytes, each "%"
// and two upper-case hexadecimal digits; everything else, blanks included, as it stands.

#include <string>

namespace ostrane::appsetup {

std::string EncodeRequestUrl(const std::string& url);

}  // namespace ostrane::appsetup
