#pragma once
// Byte counts of UTF-8 text as it would be stored in GBK (code page 936), for the limits the original set
// in bytes of its 8-bit strings: ASCII takes 1 byte, a Chinese character 2.
// A character that GBK cannot hold counts 1 byte, the "?" the original's conversion put in its place.
// Malformed UTF-8 raises EConvertError.

#include <string>
#include <string_view>

namespace rtl {

// Bytes the text takes in GBK.
int GbkByteLength(std::string_view utf8);

// The longest leading part of the text that takes at most maxBytes in GBK; never splits a character.
std::string CutAtGbkByteLimit(std::string_view utf8, int maxBytes);

// The characters lying wholly within GBK bytes byteIndex .. byteIndex + byteCount - 1 (1-based), as Copy
// on the GBK bytes would give them, but without half characters at either end. byteIndex < 1 counts from
// the first byte; byteCount <= 0 gives "".
std::string GbkCopy(std::string_view utf8, int byteIndex, int byteCount);

}  // namespace rtl
