/*
 * Converts between raw bytes and hexadecimal text, the reader accepting whatever the writer
 * produces.
 */
#include "vcl/hex_bytes.h"

#include "rtl/exception.h"

namespace vcl {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string BytesToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Without the cast a signed char of 0x80 or above would shift to a negative index into
    // kDigits.
    auto byte = static_cast<uint8_t>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string HexToBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  // Holds the first digit of an unfinished pair, -1 between pairs. White space is skipped only at
  // -1, so "41 42" gives "AB" while "4 1" throws at the space.
  int high = -1;
  for (char c : text) {
    if (high < 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    int digit = HexDigit(c);
    if (digit < 0) throw rtl::EConvertError("'" + std::string(1, c) + "' is not a hexadecimal digit");
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  if (high >= 0) throw rtl::EConvertError("Hexadecimal data with an odd number of digits");
  return bytes;
}

}  // namespace vcl
