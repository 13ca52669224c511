/*
 * Reads a gateway answer into five texts, and makes two small JSON texts: a busy answer with the
 * same five members, and a body holding one serial number. ParseGatewayReply builds on the raw
 * member reader, turns its conversion errors into false, and fills the reply only after the whole
 * read succeeded, so a failed read leaves the reply as it was.
 */
#include "carravel/transport/gateway/gateway_reply.h"

#include <nlohmann/json.hpp>

#include "carravel/transport/request_body.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

// Must keep the order of GatewayReplyMember: texts are stored by their place in this list and
// picked by that enum.
constexpr std::array<std::string_view, kReplyMembers> kMemberNames{"type", "data", "errorCode", "errorMessage",
                                                                   "reason"};

}  // namespace

bool ReadGatewayReplyMembers(std::string_view text, GatewayReplyMembers& members) {
  const ObjectLevel top{.level = 1, .names = kMemberNames, .onObject = [&](std::vector<MemberText>& read) {
                          std::move(read.begin(), read.end(), members.begin());
                        }};
  return ReadObjectMemberTexts(text, top) == JsonTop::kObject;
}

bool ParseGatewayReply(std::string_view text, GatewayReply& reply) {
  GatewayReplyMembers members;
  try {
    if (!ReadGatewayReplyMembers(text, members)) return false;
  } catch (const rtl::EConvertError&) {
    return false;
  }
  reply.type = ShownText(members[kReplyType]);
  reply.data = ShownText(members[kReplyData]);
  reply.errorCode = ShownText(members[kReplyErrorCode]);
  reply.errorMessage = ShownText(members[kReplyErrorMessage]);
  reply.reason = ShownText(members[kReplyReason]);
  return true;
}

std::string BusyReplyText() {
  const char* busy = "系统忙，请稍候重试...";
  // The null data reads back as "" through ParseGatewayReply.
  return nlohmann::json{{"type", "ERROR"}, {"data", nullptr}, {"errorCode", "-10008"}, {"errorMessage", busy},
                        {"reason", busy}}
      .dump();
}

std::string FeedbackBody(const std::string& serialKey, const std::string& serialNo) {
  return RequestBody::InOrder({{serialKey, serialNo}}, BodyBlanks::AfterColon).Text();
}

}  // namespace carravel
