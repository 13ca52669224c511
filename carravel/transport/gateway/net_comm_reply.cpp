#include "carravel/transport/gateway/net_comm_reply.h"

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace carravel {

namespace {

constexpr char kSuccessType[] = "SUCCESS";

std::string ReplyMemberText(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) return "";
  if (found->is_string()) return found->get<std::string>();
  return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void StoreGatewayReply(std::string_view reply, common::TRequest& request) {
  const nlohmann::json object = rtl::ParseJson(reply);
  if (!object.is_object()) throw rtl::EConvertError("The reply is no JSON object");
  request.SetReplyType(ReplyMemberText(object, "type"));
  request.SetReplyData(ReplyMemberText(object, "data"));
  request.SetErrorCode(ReplyMemberText(object, "errorCode"));
  request.SetErrorMessage(ReplyMemberText(object, "errorMessage"));
  request.SetReason(ReplyMemberText(object, "reason"));
}

bool IsNoErrorCode(const std::string& code) { return code.empty() || code == "null"; }

bool IsAnswerFollows(common::TRequest& request) {
  return request.GetReplyType() == kSuccessType && request.GetErrorCode() == kAnswerFollows;
}

bool IsFinalAnswer(common::TRequest& request) {
  return request.GetReplyType() == kSuccessType && IsNoErrorCode(request.GetErrorCode());
}

std::string GatewayMessageText(common::TRequest& request) {
  return "[" + request.GetErrorCode() + "]" + request.GetErrorMessage();
}

}  // namespace carravel
