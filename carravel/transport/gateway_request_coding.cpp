/*
 * Puts one gateway request together: signs the plain body, fills the header lines, then codes the
 * body for posting. The sequence id and the time are made apart and come in through the facts.
 */
#include "carravel/transport/gateway_request_coding.h"

#include "carravel/transport/gateway/gateway_headers.h"
#include "carravel/transport/gateway_signature.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/guid.h"
#include "rtl/unix_time.h"

namespace carravel {

GatewayRequest BuildGatewayRequest(const GatewayRequestFacts& facts, const DigestTextFn& digestText) {
  // The digest covers the Base64 of the body before gzip and AES, not the bytes posted.
  const std::string digest = digestText(rtl::Base64Encode(facts.body));
  GatewayHeaderFacts headers;
  headers.cookie = facts.cookie;
  headers.sequenceId = facts.sequenceId;
  // The signed text and the Date header must carry the same dateMs, or the signature no longer
  // matches the headers.
  headers.authorization = AuthorizationValue(facts.appId, facts.secret, SignedText(digest, facts.dateMs, facts.url));
  headers.dateMs = facts.dateMs;
  headers.djxh = facts.djxh;
  headers.nsrsbh = facts.nsrsbh;
  headers.version = facts.version;
  headers.appId = facts.appId;
  headers.requestEncryption = facts.coding.requestEncryption;
  headers.requestZip = facts.coding.requestZip;
  headers.swjgdm = facts.swjgdm;
  headers.mac = facts.mac;
  headers.bsryxx = BsryxxValue(facts.bsrxm, facts.key);
  headers.token = facts.token;
  GatewayRequest request;
  request.headerLines = GatewayHeaderLines(headers);
  request.codedBody = EncodeRequestBody(facts.body, facts.coding, facts.key);
  return request;
}

std::string NewSequenceId() {
  std::string id;
  for (char c : rtl::Guid::Create().ToString()) {
    // Dropping two braces and four hyphens leaves 32 of the 38 characters.
    if (c != '{' && c != '}' && c != '-') id += c;
  }
  return id;
}

int64_t GatewayDateNow() { return rtl::DateTimeToUnixMs(rtl::UtcNow()); }

}  // namespace carravel
