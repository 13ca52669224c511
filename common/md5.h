#pragma once
// MD5 digests as the system sends and compares them: 32 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace common {

// Digest of the bytes as given.
std::string Md5Hex(std::string_view bytes);

// Digest of the text's 8-bit (GBK) bytes: a text's digest is taken over its 8-bit form.
std::string Md5HexOfText(std::string_view utf8);

}  // namespace common
