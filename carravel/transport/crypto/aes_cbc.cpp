#include "carravel/transport/crypto/aes_cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "rtl/base64.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr size_t kBlock = 16;
constexpr unsigned char kZeroIv[kBlock] = {};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using CipherRef = std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)>;

// Fetched once: an implicit fetch on every start costs about as much as ciphering a short header. The first
// fetch initializes OpenSSL, so this is given back before OpenSSL's own clean-up at exit.
const EVP_CIPHER* Aes128Cbc() {
  static const CipherRef cipher(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), &EVP_CIPHER_free);
  if (cipher == nullptr) throw rtl::EConvertError("Cannot start AES");
  return cipher.get();
}

// Runs the whole input through one cipher direction; padding as the caller set it up.
std::string Run(std::string_view input, const AesKey& key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (context == nullptr ||
      EVP_CipherInit_ex(context.get(), Aes128Cbc(), nullptr, key.data(), kZeroIv, encrypt ? 1 : 0) != 1) {
    throw rtl::EConvertError("Cannot start AES");
  }
  // Decryption keeps the padding; encryption lets OpenSSL add PKCS #7.
  EVP_CIPHER_CTX_set_padding(context.get(), encrypt ? 1 : 0);
  std::string output(input.size() + kBlock, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
    throw rtl::EConvertError("AES failed");
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

AesKey AesKeyFromText(std::string_view base64KeyText) {
  const std::string bytes = rtl::Base64Decode(base64KeyText).value_or("");
  AesKey key{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), key.size()), key.begin());
  return key;
}

std::string AesEncrypt(std::string_view plain, const AesKey& key) { return Run(plain, key, true); }

std::string AesDecrypt(std::string_view cipher, const AesKey& key) {
  if (cipher.size() % kBlock != 0) throw rtl::EConvertError("Invalid buffer size for decryption");
  return Run(cipher, key, false);
}

}  // namespace carravel
