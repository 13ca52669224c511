#pragma once
// The encodings a text file of the system may be stored in, which one a file is in, and whole-text
// conversion between them and our UTF-8 strings.
//
// The original's text files (ini files, string lists, rule files) are ANSI: GBK. A file is read in
// another encoding only when it says so with a byte order mark, or when the code reading it names the
// encoding (a file that is UTF-8 by definition). The encoding is never guessed from the bytes: many GBK
// texts are valid UTF-8 as well (失业 is CA A7 D2 B5). A file is written back in the encoding it was
// read in, and a new one in GBK, so that one file never mixes encodings.

#include <string>
#include <string_view>

namespace rtl {

enum class TextEncoding {
  Utf8,     // UTF-8 without a byte order mark, where the reader names it
  Utf8Bom,  // UTF-8 starting with EF BB BF
  Gbk,      // code page 936, the original's 8-bit text
  Utf16Le,  // UTF-16 little endian starting with FF FE
};

// The encoding of a text file's bytes: its byte order mark (UTF-8 or UTF-16LE), else GBK.
TextEncoding TextFileEncoding(std::string_view bytes);

// Bytes to UTF-8. A byte order mark of the given encoding at the start is skipped (for Utf8 too).
// Bytes that are not valid in the encoding raise EConvertError.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// UTF-8 to bytes, with the byte order mark for Utf8Bom and Utf16Le. A character GBK cannot hold, or
// malformed UTF-8, raises EConvertError.
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

}  // namespace rtl
