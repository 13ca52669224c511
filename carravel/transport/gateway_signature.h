#pragma once
// The Authorization of a gateway request: "<application id>:" + Base64 of the HMAC-SHA-256, under the
// application id's signing secret, of five lines joined by LF: "POST", the body digest,
// "application/json", the Date header's value and the signed path.

#include <cstdint>
#include <string>
#include <string_view>

namespace carravel {

// The URL from its first "/dkdj/" to the end, or the whole URL when it holds none.
std::string SignedPath(std::string_view url);
std::string SignedText(std::string_view bodyDigest, int64_t dateMs, std::string_view url);
std::string AuthorizationValue(std::string_view appId, std::string_view secret, std::string_view signedText);

}  // namespace carravel
