#pragma once
// Conversions between the encodings the system meets: UTF-8 (our strings), UTF-16 (wide strings of the
// original) and GBK (code page 936, the original's 8-bit strings, with its user-defined areas as
// private-use characters: gbk_user_defined.h). Malformed input, or a character that GBK cannot hold,
// raises EConvertError naming the byte (or unit) where it was found.

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string Utf8ToGbk(std::string_view utf8);   // bytes in CP936
std::string GbkToUtf8(std::string_view gbk);    // bytes in CP936 to UTF-8
// As Utf8ToGbk, but as the original's wide-to-8-bit conversion: a character GBK cannot hold, or a
// malformed byte, becomes "?" instead of raising.
std::string Utf8ToGbkLossy(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace rtl
