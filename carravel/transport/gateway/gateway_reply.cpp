#include "carravel/transport/gateway/gateway_reply.h"

#include <nlohmann/json.hpp>

#include "carravel/transport/request_body.h"
#include "rtl/json_parse.h"

namespace carravel {

namespace {

std::string MemberText(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

bool ParseGatewayReply(std::string_view text, GatewayReply& reply) {
  const nlohmann::json object = rtl::ParseJsonOrDiscarded(text);
  if (!object.is_object()) return false;
  reply.type = MemberText(object, "type");
  reply.data = MemberText(object, "data");
  reply.errorCode = MemberText(object, "errorCode");
  reply.errorMessage = MemberText(object, "errorMessage");
  reply.reason = MemberText(object, "reason");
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
