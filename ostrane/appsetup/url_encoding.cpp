/*
 * Escapes a URL byte by byte: C3 A9 becomes "%C3%A9", while a "%" already there is not escaped
 * again.
 */
#include "ostrane/appsetup/url_encoding.h"

namespace ostrane::appsetup {

std::string EncodeRequestUrl(const std::string& url) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(url.size());
  for (const char c : url) {
    // Where char is signed, C3 would be negative and pass as ASCII.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += kHex[byte >> 4];
    encoded += kHex[byte & 0x0F];
  }
  return encoded;
}

}  // namespace ostrane::appsetup
