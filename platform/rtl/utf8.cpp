/*
 * Reads, measures and writes UTF-8 one code point at a time. The decoder moves the caller's index
 * only on success, so the length function hands it a copy and takes the difference.
 */
#include "rtl/utf8.h"

namespace rtl {

long DecodeUtf8(std::string_view text, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length;
  long code;
  long minimum;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    // A lone trail byte (80..BF) or a byte from F8 up cannot start a character.
    return -1;
  }
  // Subtracting cannot wrap, since i is below the size.
  if (length > text.size() - i) {
    return -1;
  }
  for (size_t k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      return -1;
    }
    // Each trail byte adds six bits: E4 B8 AD goes 4, 0x138, 0x4E2D.
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return -1;
  }
  i += length;
  return code;
}

size_t Utf8CharLength(std::string_view text, size_t i) {
  if (static_cast<unsigned char>(text[i]) < 0x80) {
    return 1;
  }
  size_t next = i;
  return DecodeUtf8(text, next) < 0 ? 1 : next - i;
}

// The branches match the decoder's minimums, so the shortest form is written; the code's range is
// not checked here.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace rtl
