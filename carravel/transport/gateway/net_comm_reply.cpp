/*
 * Copies a gateway reply into a request object and then classifies the request by its stored reply
 * type and error code, so the checks below mean something only after StoreGatewayReply has run.
 */
#include "carravel/transport/gateway/net_comm_reply.h"

#include "carravel/transport/gateway/gateway_reply.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr char kSuccessType[] = "SUCCESS";

}  // namespace

void StoreGatewayReply(std::string_view reply, common::TRequest& request) {
  GatewayReplyMembers members;
  // Parsing ends before the first setter runs, so a failure cannot leave a request half filled.
  if (!ReadGatewayReplyMembers(reply, members)) throw rtl::EConvertError("The reply is no JSON object");
  request.SetReplyType(members[kReplyType].text);
  request.SetReplyData(members[kReplyData].text);
  request.SetErrorCode(members[kReplyErrorCode].text);
  request.SetErrorMessage(members[kReplyErrorMessage].text);
  request.SetReason(members[kReplyReason].text);
}

bool IsNoErrorCode(const std::string& code) { return code.empty() || code == "null"; }

bool IsAnswerFollows(common::TRequest& request) {
  return request.GetReplyType() == kSuccessType && request.GetErrorCode() == kAnswerFollows;
}

// Excludes IsAnswerFollows: both need the success type, but "10042" is neither empty nor "null".
bool IsFinalAnswer(common::TRequest& request) {
  return request.GetReplyType() == kSuccessType && IsNoErrorCode(request.GetErrorCode());
}

std::string GatewayMessageText(common::TRequest& request) {
  return "[" + request.GetErrorCode() + "]" + request.GetErrorMessage();
}

}  // namespace carravel
