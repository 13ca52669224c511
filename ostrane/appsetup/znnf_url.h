#pragma once
// The intelligent Q&A address: the company's parameters as JSON, sealed with AES-128-CBC (key and IV the
// same 16 bytes, PKCS #7 padding), Base64 and form-encoded after "jrqd=1&params=". Consultation
// addresses are used only over HTTPS and logged without their query.

#include <string>
#include <string_view>

namespace ostrane {

struct ZnnfCompany {
  std::string zgswjgDm;  // competent tax office code
  std::string zgswjgMc;  // its name
  std::string dwMc;      // company name
  std::string dwDjxh;    // registration serial number
  std::string dwNsrsbh;  // taxpayer id
  std::string jfrlxDm;   // payer-kind code
};

// The parameters' JSON text (UTF-8), keys in the order "dw", "zrr", "qd", "jfrlxDm", "ywlxdm".
std::string ZnnfParams(const ZnnfCompany& company, bool isM7);
// The sealed bytes; "" when the key is not 16 bytes.
std::string EncryptZnnfParams(std::string_view plain, std::string_view key);
// Letters and digits stay, a blank becomes "+", every other byte "%XX" (upper-case).
std::string FormEncode(std::string_view text);
// base + "?" (unless it ends with one) + "jrqd=1&params=" + the encoded sealed parameters; "" when the
// key is not 16 bytes.
std::string BuildZnnfUrl(const std::string& base, std::string_view plainParams, std::string_view key);

// The address up to its query, for the log.
std::string UrlWithoutQuery(const std::string& url);
// Whether an address is one to open: "https://" and a host.
bool IsHttpsUrl(const std::string& url);

}  // namespace ostrane
