#include "carravel/transport/gateway/gateway_reply.h"

#include <nlohmann/json.hpp>

#include "carravel/system/json_member_text.h"
#include "carravel/transport/request_body.h"
#include "rtl/json_parse.h"

namespace carravel {

bool ParseGatewayReply(std::string_view text, GatewayReply& reply) {
  const nlohmann::json object = rtl::ParseJsonOrDiscarded(text);
  if (!object.is_object()) return false;
  reply.type = JsonMemberText(object, "type");
  reply.data = JsonMemberText(object, "data");
  reply.errorCode = JsonMemberText(object, "errorCode");
  reply.errorMessage = JsonMemberText(object, "errorMessage");
  reply.reason = JsonMemberText(object, "reason");
  return true;
}

std::string BusyReplyText() {
  const char* busy = "系统忙，请稍候重试...";
  return nlohmann::json{{"type", "ERROR"}, {"data", nullptr}, {"errorCode", "-10008"}, {"errorMessage", busy},
                        {"reason", busy}}
      .dump();
}

std::string FeedbackBody(const std::string& serialKey, const std::string& serialNo) {
  return RequestBody::InOrder({{serialKey, serialNo}}, BodyBlanks::AfterColon).Text();
}

}  // namespace carravel
