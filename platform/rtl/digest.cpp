#include "rtl/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "rtl/exception.h"

namespace rtl {

namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr) != 1) {
    throw Exception("Digest failed");
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(bytes, EVP_md5()); }

std::string Sha1(std::string_view bytes) { return Digest(bytes, EVP_sha1()); }

std::string Sha256(std::string_view bytes) { return Digest(bytes, EVP_sha256()); }

std::string HmacSha256(std::string_view key, std::string_view text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(text), text.size(), mac, &length) ==
      nullptr) {
    throw Exception("HMAC failed");
  }
  return std::string(reinterpret_cast<const char*>(mac), length);
}

}  // namespace rtl
