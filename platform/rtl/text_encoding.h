#pragma once
// The encodings a text file of the system may be stored in, how to recognise them from the bytes, and
// whole-text conversion between them and our UTF-8 strings.

#include <string>
#include <string_view>

namespace rtl {

enum class TextEncoding {
  Utf8,     // UTF-8 without a byte order mark
  Utf8Bom,  // UTF-8 starting with EF BB BF
  Gbk,      // code page 936, the original's 8-bit text
  Utf16Le,  // UTF-16 little endian starting with FF FE
};

// A byte order mark decides; otherwise well-formed UTF-8 (pure ASCII included) is UTF-8, anything else GBK.
TextEncoding DetectTextEncoding(std::string_view bytes);

// Bytes to UTF-8. A byte order mark of the given encoding at the start is skipped (for Utf8 too).
// Bytes that are not valid in the encoding raise EConvertError.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// UTF-8 to bytes, with the byte order mark for Utf8Bom and Utf16Le. A character GBK cannot hold, or
// malformed UTF-8, raises EConvertError.
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

}  // namespace rtl
