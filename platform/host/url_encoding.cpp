/*
 * Encodes byte by byte, so a multi-byte character becomes several escapes, "é" (C3 A9) giving
 * "%C3%A9", and a "%" already in the text becomes "%25".
 */
#include "host/url_encoding.h"

#include "rtl/hex.h"

namespace host {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%' + rtl::HexUpper(std::string(1, static_cast<char>(c)));
    }
  }
  return encoded;
}

}  // namespace host
