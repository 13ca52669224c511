#include "ostrane/appsetup/proxy_password.h"

#include <openssl/evp.h>

#include <memory>

#include "rtl/exception.h"
#include "rtl/hex.h"

namespace ostrane::appsetup {

namespace {

constexpr size_t kBlock = 16;

// When the last byte n is not 0, not above the length and the last n bytes all equal n, they go.
void DropPadding(std::string& bytes) {
  if (bytes.empty()) return;
  const auto n = static_cast<unsigned char>(bytes.back());
  if (n == 0 || n > bytes.size()) return;
  for (size_t i = bytes.size() - n; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) != n) return;
  }
  bytes.resize(bytes.size() - n);
}

}  // namespace

std::string DecipherProxyPassword(const std::string& hexText, const std::string& key) {
  if (hexText.empty()) return {};
  std::string cipher;
  try {
    cipher = rtl::HexDecode(hexText);
  } catch (const rtl::EConvertError&) {
    // The decoder names the character it met: not a piece of the stored password for the log.
    throw rtl::EConvertError("代理密码不是十六进制文本");
  }
  if (cipher.empty() || cipher.size() % kBlock != 0) throw rtl::EConvertError("代理密码不是完整的加密块");
  std::string keyBytes = key.substr(0, kBlock);
  keyBytes.resize(kBlock, '\0');
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string plain(cipher.size() + kBlock, '\0');
  int written = 0;
  int last = 0;
  const auto* keyData = reinterpret_cast<const unsigned char*>(keyBytes.data());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyData, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) != 1) {
    throw rtl::EConvertError("代理密码无法解密");
  }
  plain.resize(static_cast<size_t>(written + last));
  DropPadding(plain);
  return plain;
}

}  // namespace ostrane::appsetup
