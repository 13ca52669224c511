/*
 * Builds the Authorization value in steps: the path is cut from the URL and joined into the signed
 * text, whose keyed hash is then Base64-coded.
 */
#include "carravel/transport/gateway_signature.h"

#include "carravel/transport/hmac.h"
#include "rtl/base64.h"

namespace carravel {

namespace {
constexpr uint8_t kSha256Id = 3;
constexpr int32_t kSha256Length = 32;
}  // namespace

std::string SignedPath(std::string_view url) {
  // "host/x/dkdj/a" gives "/dkdj/a"; "dkdj/a" has no leading slash, so it is signed whole.
  const size_t at = url.find("/dkdj/");
  return std::string(at == std::string_view::npos ? url : url.substr(at));
}

std::string SignedText(std::string_view bodyDigest, int64_t dateMs, std::string_view url) {
  return "POST\n" + std::string(bodyDigest) + "\napplication/json\n" + std::to_string(dateMs) + "\n" + SignedPath(url);
}

std::string AuthorizationValue(std::string_view appId, std::string_view secret, std::string_view signedText) {
  return std::string(appId) + ":" + rtl::Base64Encode(HMACString(kSha256Id, secret, kSha256Length, signedText));
}

}  // namespace carravel
