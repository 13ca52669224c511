/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result as hexadecimal; the text
 * variant converts to GBK first and then takes the same path.
 */
#include "common/md5.h"

#include <openssl/evp.h>

#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace common {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw rtl::Exception("MD5 digest failed");
  }
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first: byte 0x3A gives "3a".
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}

std::string Md5HexOfText(std::string_view utf8) { return Md5Hex(rtl::Utf8ToGbk(utf8)); }

}  // namespace common
