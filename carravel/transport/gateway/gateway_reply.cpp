#include "carravel/transport/gateway/gateway_reply.h"

#include <nlohmann/json.hpp>

#include "carravel/transport/request_body.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace carravel {

bool ParseGatewayReply(std::string_view text, GatewayReply& reply) {
  const nlohmann::json object = rtl::ParseJsonOrDiscarded(text);
  if (!object.is_object()) return false;
  reply.type = rtl::JsonMemberText(object, "type");
  reply.data = rtl::JsonMemberText(object, "data");
  reply.errorCode = rtl::JsonMemberText(object, "errorCode");
  reply.errorMessage = rtl::JsonMemberText(object, "errorMessage");
  reply.reason = rtl::JsonMemberText(object, "reason");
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
