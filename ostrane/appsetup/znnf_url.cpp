/*
 * Builds the address of the Q&A page from a company's data. ZnnfParams writes the JSON text;
 * BuildZnnfUrl encrypts it, turns the bytes into Base64, form-encodes that and appends it to the
 * base. An empty string is the failure signal and passes from EncryptZnnfParams through
 * BuildZnnfUrl to its caller. Two checks on addresses stand apart from this path.
 */
#include "ostrane/appsetup/znnf_url.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "rtl/base64.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

constexpr size_t kKeyLength = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

std::string ZnnfParams(const ZnnfCompany& company, bool isM7) {
  // ordered_json keeps the keys in the order they are assigned; plain json would sort them by
  // name.
  nlohmann::ordered_json dw;
  dw["zgswjgDm"] = company.zgswjgDm;
  dw["zgswjgMc"] = company.zgswjgMc;
  dw["dwMc"] = company.dwMc;
  dw["dwDjxh"] = company.dwDjxh;
  dw["dwNsrsbh"] = company.dwNsrsbh;
  dw["czyxm"] = company.dwMc;
  nlohmann::ordered_json params;
  params["dw"] = dw;
  params["zrr"] = nlohmann::ordered_json::object();
  params["qd"] = isM7 ? "3" : "4";
  params["jfrlxDm"] = company.jfrlxDm;
  params["ywlxdm"] = "1";
  // Indent -1 gives a single line, and bytes that are not valid UTF-8 are replaced instead of
  // making dump throw.
  return params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string EncryptZnnfParams(std::string_view plain, std::string_view key) {
  if (key.size() != kKeyLength) return "";
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of input give 32, and 36
  // are reserved.
  std::string sealed(plain.size() + kKeyLength, '\0');
  int written = 0;
  int last = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes) != 1 ||
      EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(sealed.data()), &written,
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(sealed.data()) + written, &last) != 1) {
    return "";
  }
  sealed.resize(static_cast<size_t>(written + last));
  return sealed;
}

std::string FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      encoded += c;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      // Base64's "+", "/" and "=" become "%2B", "%2F" and "%3D"; a bare "+" would be read back as
      // a blank.
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string BuildZnnfUrl(const std::string& base, std::string_view plainParams, std::string_view key) {
  const std::string sealed = EncryptZnnfParams(plainParams, key);
  // Even empty input encrypts to one full block, so an empty result can only mean failure.
  if (sealed.empty()) return "";
  const std::string joiner = !base.empty() && base.back() == '?' ? "" : "?";
  return base + joiner + "jrqd=1&params=" + FormEncode(rtl::Base64Encode(sealed));
}

// Without a "?" find returns npos, and substr then gives the whole address.
std::string UrlWithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

bool IsHttpsUrl(const std::string& url) {
  static constexpr std::string_view kScheme = "https://";
  return url.size() > kScheme.size() && rtl::SameText(url.substr(0, kScheme.size()), kScheme) &&
         url.find_first_of("/?#", kScheme.size()) != kScheme.size();
}

}  // namespace ostrane
