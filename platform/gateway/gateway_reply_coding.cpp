/*
 * Turns a script step into the reply sent for a post. CodedReply picks the path by the step's
 * fault: some faults return early with a body of their own, the rest pass through CodedBase64,
 * which takes its text from PlainText. Each fault spoils one stage and leaves the stages before it
 * intact, so a client fails at that stage and not sooner. Nothing here keeps state between calls.
 */
#include "gateway/gateway_reply_coding.h"

#include <nlohmann/json.hpp>

#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/outside_data.h"

namespace gateway {

namespace {

constexpr char kJsonType[] = "application/json;charset=UTF-8";
// What a proxy's error page might look like instead of the gateway's text.
constexpr char kNotJsonText[] = "<html><body>网关维护中</body></html>";
constexpr char kNotBase64Text[] = "%%not*base64%%";
constexpr int kDeepLevels = 100000;

// XOR with a nonzero value changes every byte, so the result always differs from the key given;
// the caller's key is a copy and stays as it was.
AesKey128 OtherKey(AesKey128 key) {
  for (unsigned char& byte : key) byte ^= 0x5A;
  return key;
}

// The text inside the coding.
std::string PlainText(const ScriptStep& step) {
  switch (step.fault) {
    case Fault::kNotJson:
      return kNotJsonText;
    case Fault::kDeepJson:
      return R"({"type":"SUCCESS","data":)" + std::string(kDeepLevels, '[') + std::string(kDeepLevels, ']') + "}";
    default:
      return AnswerText(step.answer);
  }
}

std::string CodedBase64(const ScriptStep& step, const AesKey128& key) {
  std::string packed = Gzip(PlainText(step));
  // Cut before enciphering, so the cipher still has whole blocks and deciphers; only the gunzip
  // fails.
  if (step.fault == Fault::kTruncatedGzip) packed.resize(packed.size() / 2);
  std::string cipher = AesEncrypt(packed, step.fault == Fault::kWrongKey ? OtherKey(key) : key);
  // CBC output is a multiple of 16 bytes, so 48 bytes become 43 and the last block is incomplete.
  if (step.fault == Fault::kPartialAesBlock) cipher.resize(cipher.size() - 5);
  return rtl::Base64Encode(cipher);
}

}  // namespace

GatewayAnswer ExpiredLoginAnswer(const std::string& code) {
  return {"ERROR", "null", code, "登录已过期，请重新登录", ""};
}

GatewayAnswer NotYetAnswer() { return {"SUCCESS", "null", "10042", "业务正在处理中，请稍后获取结果", ""}; }

std::string AnswerText(const GatewayAnswer& answer) {
  nlohmann::ordered_json data = rtl::ParseJsonOrDiscarded<nlohmann::ordered_json>(answer.data);
  if (data.is_discarded()) data = answer.data;
  nlohmann::ordered_json text{{"type", answer.type},
                              {"data", data},
                              {"errorCode", answer.errorCode},
                              {"errorMessage", answer.errorMessage},
                              {"reason", answer.reason}};
  // The replace handler puts U+FFFD for invalid UTF-8, where the default one would throw.
  return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

GatewayReply CodedReply(const ScriptStep& step, const AesKey128& key) {
  GatewayReply reply;
  reply.contentType = kJsonType;
  switch (step.fault) {
    case Fault::kHttpStatus:
      reply.status = step.httpStatus;
      reply.contentType = "text/plain; charset=utf-8";
      reply.body = step.answer.errorMessage;
      return reply;
    case Fault::kNotQuoted:
      reply.body = CodedBase64(step, key);
      return reply;
    case Fault::kBadBase64:
      reply.body = std::string("\"") + kNotBase64Text + "\"";
      return reply;
    default:
      break;
  }
  reply.body = "\"" + CodedBase64(step, key) + "\"";
  // A step's delayMs has no effect unless its fault is kSlowReply or kDrip.
  if (step.fault == Fault::kSlowReply) reply.delayMs = step.delayMs;
  if (step.fault == Fault::kDrip) reply.dripMs = step.delayMs;
  // One MiB above the limit, on top of the complete coded body.
  if (step.fault == Fault::kOversizedBody) reply.fillerBytes = rtl::kMaxOutsideBytes + (size_t{1} << 20);
  reply.dropConnection = step.fault == Fault::kDroppedConnection;
  return reply;
}

}  // namespace gateway
