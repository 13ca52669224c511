/*
 * Judges a signed post as the gateway would. CheckPost finds the application named in the
 * Authorization header, undoes the body's codings with that application's key, checks the date,
 * and compares the signature with one computed from its secret. Each step needs the one before it,
 * and the first that fails sets the verdict.
 */
#include "gateway/gateway_post_check.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/hex.h"

#include <strings.h>

#include <charconv>
#include <optional>
#include <vector>

namespace gateway {

namespace {

bool Is(const std::string& word, const char* expected) { return strcasecmp(word.c_str(), expected) == 0; }

// Encryption is undone before compression, the reverse of how the sender must have applied them. A
// request with neither header keeps its body as it is, and a failed step gives nullopt.
std::optional<std::string> PlainBody(const GatewayRequest& request, const AesKey128& key) {
  std::optional<std::string> bytes = request.body;
  if (Is(request.Header("REQ-ENCRYPTION"), "AES")) {
    bytes = rtl::Base64Decode(request.body);
    if (bytes) bytes = AesDecrypt(*bytes, key);
  }
  if (bytes && Is(request.Header("REQ-ZIP"), "GZIP")) bytes = Gunzip(*bytes);
  return bytes;
}

bool DateInRange(const std::string& date, int64_t nowMs) {
  int64_t dateMs = 0;
  auto [end, error] = std::from_chars(date.data(), date.data() + date.size(), dateMs);
  // The whole text must be one number: "17x" stops before the end and is refused, as are an empty
  // text and a value too large for 64 bits.
  if (error != std::errc() || end != date.data() + date.size() || date.empty()) return false;
  return dateMs >= nowMs - kDateToleranceMs && dateMs <= nowMs + kDateToleranceMs;
}

// The URLs the client may have posted to: the target under the Host, with the host also in the square
// brackets of the client's other URL form.
std::vector<std::string> PostedUrls(const GatewayRequest& request) {
  std::string target = request.path + (request.query.empty() ? "" : "?" + request.query);
  std::string host = request.Header("Host");
  std::vector<std::string> urls{"https://" + host + target};
  size_t colon = host.rfind(':');
  std::string name = host.substr(0, colon);
  std::string port = colon == std::string::npos ? "" : host.substr(colon);
  urls.push_back("https://[" + name + "]" + port + target);
  return urls;
}

}  // namespace

const char* VerdictName(SignatureVerdict verdict) {
  switch (verdict) {
    case SignatureVerdict::kValid: return "valid";
    case SignatureVerdict::kNoAuthorization: return "no authorization";
    case SignatureVerdict::kUnknownApplication: return "unknown application";
    case SignatureVerdict::kUndecodableBody: return "undecodable body";
    case SignatureVerdict::kDateOutOfRange: return "date out of range";
    case SignatureVerdict::kWrongSignature: return "wrong signature";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

std::string SignedText(const std::string& plainBody, const std::string& date, const std::string& url) {
  size_t at = url.find("/dkdj/");
  return "POST\n" + rtl::HexUpper(rtl::Sha256(rtl::Base64Encode(plainBody))) + "\napplication/json\n" + date + "\n" +
         (at == std::string::npos ? url : url.substr(at));
}

CheckedPost CheckPost(const GatewayRequest& request, const GatewayApplications& applications, int64_t nowMs) {
  CheckedPost checked;
  std::string authorization = request.Header("Authorization");
  size_t colon = authorization.find(':');
  // The verdict stays at the value CheckedPost starts with.
  if (colon == std::string::npos) return checked;
  checked.appId = authorization.substr(0, colon);
  auto application = applications.find(checked.appId);
  if (application == applications.end()) {
    checked.verdict = SignatureVerdict::kUnknownApplication;
    return checked;
  }
  std::optional<std::string> plain = PlainBody(request, application->second.key);
  if (!plain) {
    checked.verdict = SignatureVerdict::kUndecodableBody;
    return checked;
  }
  // Stored before the date and signature checks, so a post refused by either still carries its
  // readable body.
  checked.plainBody = std::move(*plain);
  const std::string date = request.Header("Date");
  if (!DateInRange(date, nowMs)) {
    checked.verdict = SignatureVerdict::kDateOutOfRange;
    return checked;
  }
  // Assumed until one of the URL forms gives the signature sent; a later form that differs does
  // not undo a match.
  checked.verdict = SignatureVerdict::kWrongSignature;
  for (const std::string& url : PostedUrls(request)) {
    std::string expected = rtl::Base64Encode(rtl::HmacSha256(application->second.secret, SignedText(checked.plainBody, date, url)));
    if (authorization.compare(colon + 1, std::string::npos, expected) == 0) checked.verdict = SignatureVerdict::kValid;
  }
  return checked;
}

}  // namespace gateway
