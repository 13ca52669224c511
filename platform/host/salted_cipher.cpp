#include "host/salted_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "rtl/exception.h"

namespace host {

namespace {

constexpr std::string_view kMagic = "Salted__";
constexpr size_t kSaltSize = 8;
constexpr int kIterations = 10000;
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 16;

struct KeyAndIv {
  unsigned char bytes[kKeySize + kIvSize];
  const unsigned char* Key() const { return bytes; }
  const unsigned char* Iv() const { return bytes + kKeySize; }
};

KeyAndIv Derive(std::string_view password, const unsigned char* salt) {
  KeyAndIv derived;
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltSize, kIterations,
                        EVP_sha256(), sizeof derived.bytes, derived.bytes) != 1) {
    throw rtl::Exception("Key derivation failed");
  }
  return derived;
}

std::string Run(bool encrypt, std::string_view input, const KeyAndIv& keyAndIv) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string output(input.size() + kIvSize, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  bool ok = context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyAndIv.Key(), keyAndIv.Iv(),
                                         encrypt ? 1 : 0) == 1 &&
            EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                             static_cast<int>(input.size())) == 1 &&
            EVP_CipherFinal_ex(context.get(), out + written, &last) == 1;
  if (!ok) {
    throw rtl::EConvertError(encrypt ? "Encryption failed" : "Decryption failed: wrong key or damaged data");
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

std::string EncryptSalted(std::string_view plain, std::string_view password) {
  unsigned char salt[kSaltSize];
  if (RAND_bytes(salt, sizeof salt) != 1) throw rtl::Exception("No random bytes for the salt");
  std::string sealed(kMagic);
  sealed.append(reinterpret_cast<const char*>(salt), sizeof salt);
  return sealed + Run(true, plain, Derive(password, salt));
}

std::string DecryptSalted(std::string_view sealed, std::string_view password) {
  if (sealed.size() < kMagic.size() + kSaltSize || sealed.substr(0, kMagic.size()) != kMagic) {
    throw rtl::EConvertError("Not an encrypted text: the salt header is missing");
  }
  auto salt = reinterpret_cast<const unsigned char*>(sealed.data() + kMagic.size());
  return Run(false, sealed.substr(kMagic.size() + kSaltSize), Derive(password, salt));
}

}  // namespace host
