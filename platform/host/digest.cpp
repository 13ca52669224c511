/*
 * Computes SHA-256 in one OpenSSL call, as raw bytes or as hex text built from them.
 */
#include "host/digest.h"

#include <openssl/evp.h>

#include "rtl/exception.h"

namespace host {

std::string Sha256(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw rtl::Exception("SHA-256 failed");
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Sha256Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // The unsigned type keeps both table indexes within 0 to 15: 0xAF gives "A", then "F".
  for (unsigned char byte : Sha256(bytes)) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace host
