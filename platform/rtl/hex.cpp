/*
 * Turns bytes into hexadecimal text and back. The encoders share one loop and differ only in their
 * digit table; the decoder holds one pending high digit and emits a byte when its partner arrives.
 */
#include "rtl/hex.h"

#include <cstdint>

#include "rtl/exception.h"

namespace rtl {

namespace {

std::string HexWith(std::string_view bytes, const char* digits) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // A char may be signed; without the cast, bytes from 0x80 up could give a negative index into
    // digits.
    const auto byte = static_cast<uint8_t>(c);
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string HexLower(std::string_view bytes) { return HexWith(bytes, "0123456789abcdef"); }

std::string HexUpper(std::string_view bytes) { return HexWith(bytes, "0123456789ABCDEF"); }

std::string HexDecode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  int high = -1;
  for (char c : text) {
    // Blanks are skipped only while no digit is pending: "4A 4B" is read, "4 A" raises the error
    // below.
    if (high < 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) throw EConvertError("'" + std::string(1, c) + "' is not a hexadecimal digit");
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  if (high >= 0) throw EConvertError("Hexadecimal data with an odd number of digits");
  return bytes;
}

}  // namespace rtl
