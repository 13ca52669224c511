/*
 * Seals a text under a password and opens it again. Both directions derive the same key block from
 * the password and the salt; sealing encrypts and then tags header and ciphertext, and opening
 * checks the tag before it decrypts anything. Sizes and offsets come from the constants below, so
 * changing one of them makes texts sealed earlier unreadable.
 */
#include "host/salted_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "rtl/digest.h"
#include "rtl/exception.h"

namespace host {

namespace {

constexpr std::string_view kMagic = "Salted__";
constexpr size_t kSaltSize = 8;
constexpr size_t kHeaderSize = kMagic.size() + kSaltSize;
constexpr int kIterations = 10000;
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 16;
constexpr size_t kMacKeySize = 32;
constexpr size_t kTagSize = 32;

// The key and IV come first, as openssl enc derives them; the HMAC key follows in the same output.
struct DerivedKeys {
  unsigned char bytes[kKeySize + kIvSize + kMacKeySize];
  const unsigned char* Key() const { return bytes; }
  const unsigned char* Iv() const { return bytes + kKeySize; }
  const unsigned char* MacKey() const { return bytes + kKeySize + kIvSize; }
  ~DerivedKeys() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

void Derive(std::string_view password, const unsigned char* salt, DerivedKeys& derived) {
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltSize, kIterations,
                        EVP_sha256(), sizeof derived.bytes, derived.bytes) != 1) {
    throw rtl::Exception("Key derivation failed");
  }
}

std::string Tag(std::string_view encrypted, const DerivedKeys& keys) {
  return rtl::HmacSha256(std::string_view(reinterpret_cast<const char*>(keys.MacKey()), kMacKeySize), encrypted);
}

std::string RunCipher(bool encrypt, std::string_view input, const DerivedKeys& keys) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become 32.
  std::string output(input.size() + kIvSize, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  bool ok = context &&
            EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keys.Key(), keys.Iv(), encrypt ? 1 : 0) == 1 &&
            EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                             static_cast<int>(input.size())) == 1 &&
            EVP_CipherFinal_ex(context.get(), out + written, &last) == 1;
  // A context that could not be created ends here too, as ok is then false.
  if (!ok) throw rtl::EConvertError(encrypt ? "Encryption failed" : "Decryption failed: damaged data");
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

std::string EncryptSalted(std::string_view plain, std::string_view password) {
  unsigned char salt[kSaltSize];
  // A new salt for each call gives a new key and IV, so sealing the same text twice gives
  // different bytes.
  if (RAND_bytes(salt, sizeof salt) != 1) throw rtl::Exception("No random bytes for the salt");
  DerivedKeys keys;
  Derive(password, salt, keys);
  std::string sealed(kMagic);
  sealed.append(reinterpret_cast<const char*>(salt), sizeof salt);
  sealed += RunCipher(true, plain, keys);
  // For a text of 5 bytes: 16 of header, 16 of ciphertext and 32 of tag, 64 in all.
  return sealed + Tag(sealed, keys);
}

std::string DecryptSalted(std::string_view sealed, std::string_view password) {
  // At least 48 bytes are needed, or the subtraction of the tag size below would wrap around.
  if (sealed.size() < kHeaderSize + kTagSize || sealed.substr(0, kMagic.size()) != kMagic) {
    throw rtl::EConvertError("Not an encrypted text: the salt header or the tag is missing");
  }
  std::string_view encrypted = sealed.substr(0, sealed.size() - kTagSize);
  std::string_view tag = sealed.substr(encrypted.size());
  DerivedKeys keys;
  Derive(password, reinterpret_cast<const unsigned char*>(sealed.data() + kMagic.size()), keys);
  // CRYPTO_memcmp takes the same time wherever the first difference lies. The temporary tag lives
  // until the comparison is done.
  if (CRYPTO_memcmp(Tag(encrypted, keys).data(), tag.data(), kTagSize) != 0) {
    throw rtl::EConvertError("Decryption failed: wrong key or damaged data");
  }
  return RunCipher(false, encrypted.substr(kHeaderSize), keys);
}

}  // namespace host
