#pragma once
// How the gateway takes a post in: the body decoded by its REQ-ENCRYPTION and REQ-ZIP words (Base64 and
// AES-128-CBC, then gunzip), the Authorization checked against the application id's secret, and the
// Date (milliseconds since 1970, UTC) within five minutes of now.

#include <cstdint>
#include <map>
#include <string>

#include "gateway/gateway_coding.h"
#include "gateway/route_table.h"

namespace gateway {

struct GatewayApplication {
  std::string secret;
  AesKey128 key{};
};
// By application id ("KHD_001").
using GatewayApplications = std::map<std::string, GatewayApplication>;

enum class SignatureVerdict {
  kValid,
  kNoAuthorization,     // no "<application id>:<signature>" header
  kUnknownApplication,  // an application id the gateway has no secret for
  kUndecodableBody,     // the body does not decode by its coding words
  kDateOutOfRange,      // Date missing, no number, or more than five minutes off
  kWrongSignature,
};

const char* VerdictName(SignatureVerdict verdict);

struct CheckedPost {
  SignatureVerdict verdict = SignatureVerdict::kNoAuthorization;
  std::string appId;
  std::string plainBody;  // "" when it did not decode
};

constexpr int64_t kDateToleranceMs = 5 * 60 * 1000;

CheckedPost CheckPost(const GatewayRequest& request, const GatewayApplications& applications, int64_t nowMs);

// The text the client signs: "POST", the digest of the plain body's Base64, "application/json", the
// Date, and the URL from its first "/dkdj/" (or the whole URL), joined by LF.
std::string SignedText(const std::string& plainBody, const std::string& date, const std::string& url);

}  // namespace gateway
