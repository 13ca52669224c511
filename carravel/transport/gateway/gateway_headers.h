#pragma once
// The custom header lines of a gateway request, in the order the gateway reads them. A header with an
// empty value is left out, except the cookie line, which is always the raw "Cookie:" and the cookie.

#include <cstdint>
#include <string>
#include <vector>

#include "carravel/transport/crypto/aes_cbc.h"

namespace carravel {

struct GatewayHeaderFacts {
  std::string cookie;
  std::string sequenceId;     // 32 hex digits
  std::string authorization;  // AuthorizationValue
  int64_t dateMs = 0;         // UTC milliseconds since 1970
  std::string djxh;
  std::string nsrsbh;
  std::string version;
  std::string appId;  // reqsource
  std::string requestEncryption;
  std::string requestZip;
  std::string swjgdm;
  std::string mac;
  std::string bsryxx;  // BsryxxValue
  std::string token;
};

// "Name: value" lines (the cookie's "Cookie:" + cookie). A value holding CR or LF raises
// rtl::EConvertError naming the header, never the value: such a request is refused.
std::vector<std::string> GatewayHeaderLines(const GatewayHeaderFacts& facts);

// The tax-handling person as the gateway takes it: {"dzdah":"000000000","xm":name} in GBK (a character
// GBK cannot hold as "?"), AES-enciphered, then Base64.
std::string BsryxxValue(const std::string& bsrxm, const AesKey& key);

}  // namespace carravel
