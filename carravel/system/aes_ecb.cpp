/*
 * Encrypts a byte string in one pass through OpenSSL's EVP interface and returns the raw cipher
 * bytes, not a text encoding of them.
 */
#include "carravel/system/aes_ecb.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/evp.h>

#include "rtl/exception.h"

namespace carravel {

std::string Aes128EcbEncrypt(std::string_view plain, std::string_view key) {
  // Starts as zeros, so a 5-byte key is followed by 11 zero bytes.
  std::array<unsigned char, 16> keyBytes{};
  std::copy_n(key.begin(), std::min(key.size(), keyBytes.size()), keyBytes.begin());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so this always suffices: 20 bytes encrypt to 32, and 16 also to
  // 32.
  std::string cipher(plain.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  if (context == nullptr ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes.data(), nullptr) != 1 ||
      EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out + written, &last) != 1) {
    throw rtl::Exception("AES encryption failed");
  }
  // Drops the unused tail.
  cipher.resize(static_cast<size_t>(written + last));
  return cipher;
}

}  // namespace carravel
