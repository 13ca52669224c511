#pragma once
// A gateway request built from its facts: the custom header lines in order (signed with the body as the
// caller gave it) and the body coded for posting. The HTTP object gathers the facts from the host and
// the company, posts the result and keeps its copies.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/gateway_body.h"

namespace carravel {

struct GatewayRequestFacts {
  std::string url;
  std::string body;
  BodyCoding coding;
  int64_t dateMs = 0;  // UTC milliseconds since 1970
  std::string sequenceId;
  std::string appId;
  std::string secret;  // the application id's signing secret
  AesKey key{};
  std::string cookie;
  std::string djxh;
  std::string nsrsbh;
  std::string version;
  std::string swjgdm;
  std::string mac;
  std::string bsrxm;  // the tax-handling person, coded into bsryxx
  std::string token;
};

struct GatewayRequest {
  std::vector<std::string> headerLines;
  std::string codedBody;
};

// The host's digest text of a text (IBaseFuncs.DigestText).
using DigestTextFn = std::function<std::string(const std::string& text)>;

// Raises rtl::EConvertError when a header value holds a line break.
GatewayRequest BuildGatewayRequest(const GatewayRequestFacts& facts, const DigestTextFn& digestText);

// A new sequenceid: a random GUID as 32 upper-case hex digits.
std::string NewSequenceId();
// Now as UTC milliseconds since 1970, on the process's clock.
int64_t GatewayDateNow();

}  // namespace carravel
