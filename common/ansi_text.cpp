/*
 * Converts the whole text at once and, only if that fails, goes character by character so that one
 * bad character costs just itself.
 */
#include "common/ansi_text.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace common {

namespace {

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

std::string AnsiText(std::string_view utf8) {
  try {
    return rtl::Utf8ToGbk(utf8);
  } catch (const rtl::EConvertError&) {
  }
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    // Limits a sequence cut off at the end: lead byte E7 announces 3 bytes, but with 1 left the
    // length is 1.
    const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    try {
      bytes += rtl::Utf8ToGbk(utf8.substr(at, length));
    } catch (const rtl::EConvertError&) {
      bytes += '?';
    }
    at += length;
  }
  return bytes;
}

}  // namespace common
