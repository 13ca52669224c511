// Bytes as a gateway reply's body: decoded as each coding of a task asks (Base64 and AES, gunzip, both,
// neither), then read as the reply object. A body that will not decode ends in the decoder's failure
// text, or in its conversion error for a cipher cut inside a block; no coding may read or inflate past its
// caps.

#include <cstdint>
#include <string>
#include <string_view>

#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/gateway_body.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  static const carravel::AesKey key = carravel::AesKeyFromText("MDEyMzQ1Njc4OWFiY2RlZg==");
  carravel::GatewayReply reply;
  (void)carravel::ParseGatewayReply(body, reply);
  for (const char* zip : {"", "GZIP"}) {
    for (const char* encryption : {"", "AES"}) {
      carravel::BodyCoding coding;
      coding.responseZip = zip;
      coding.responseEncryption = encryption;
      std::string text;
      carravel::ReplyFailure failure;
      try {
        if (carravel::DecodeReplyBody(body, coding, key, text, failure)) (void)carravel::ParseGatewayReply(text, reply);
      } catch (const rtl::EConvertError&) {
      }
    }
  }
  return 0;
}
