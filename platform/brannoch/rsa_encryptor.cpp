/*
 * Encrypts a short text with a public key read from a PEM file and returns the cipher as Base64
 * lines. The key is loaded anew on each call, so no state is kept between calls. OpenSSL objects
 * are held by unique_ptr, which frees them on every early return.
 */
#include "rsa_encryptor.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "rtl/base64.h"

namespace brannoch {

namespace {

// A 2048-bit key gives 256 cipher bytes, hence 344 Base64 characters: five full lines and one of
// 24.
constexpr size_t kLineLength = 64;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> ReadPublicKey(const std::string& keyFile) {
  FILE* file = std::fopen(keyFile.c_str(), "rb");
  if (!file) return nullptr;
  std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_PUBKEY(file, nullptr, nullptr, nullptr));
  std::fclose(file);
  return key;
}

}  // namespace

std::string PublicKeyFile() {
  std::string self(4096, '\0');
  // readlink adds no terminator, so the string is cut to the returned length. On failure it
  // becomes empty, rfind gives npos, npos + 1 wraps to 0, and the bare file name remains.
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  self.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return self.substr(0, self.rfind('/') + 1) + "rsa_public.pem";
}

bool RsaEncryptToBase64(const std::string& keyFile, std::string_view plain, std::string* encrypted,
                        std::string* reason) {
  auto key = ReadPublicKey(keyFile);
  if (!key) {
    *reason = "public key not readable";
    return false;
  }
  std::unique_ptr<EVP_PKEY_CTX, ContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
  size_t size = 0;
  const auto* input = reinterpret_cast<const unsigned char*>(plain.data());
  // The order matters: the padding can be set only after the init, and the digests only once OAEP
  // is chosen. The last call has no output buffer and just asks for the size needed.
  if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_encrypt(context.get(), nullptr, &size, input, plain.size()) <= 0) {
    *reason = "encryption not set up";
    return false;
  }
  std::vector<unsigned char> cipher(size);
  if (EVP_PKEY_encrypt(context.get(), cipher.data(), &size, input, plain.size()) <= 0) {
    *reason = "text too long for the key";
    return false;
  }
  // The second call has set size to the bytes really written, which may be fewer than the first
  // one announced.
  cipher.resize(size);
  *encrypted = rtl::Base64EncodeLines(std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()), kLineLength);
  return true;
}

}  // namespace brannoch
