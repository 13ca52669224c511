#pragma once
// The gateway's reply: a JSON object of five members read as texts, and the texts the transport makes
// in the same shape (the HTTP object's busy reply, the feedback body of late answers).

#include <array>
#include <string>
#include <string_view>

#include "carravel/transport/gateway/object_member_texts.h"

namespace carravel {

struct GatewayReply {
  std::string type;  // "SUCCESS" or another word
  std::string data;  // any JSON value as its text: a string as it is, others as compact JSON
  std::string errorCode;
  std::string errorMessage;
  std::string reason;
};

// "服务端反馈信息有误。" when the text is no JSON object.
inline constexpr char kReplyNotReadable[] = "服务端反馈信息有误。";

// The reply's members by their places: type, data, errorCode, errorMessage, reason.
enum GatewayReplyMember { kReplyType, kReplyData, kReplyErrorCode, kReplyErrorMessage, kReplyReason, kReplyMembers };
using GatewayReplyMembers = std::array<MemberText, kReplyMembers>;

// The five members read in one pass, without a tree; false when the text is no JSON object. A text that is
// no JSON raises rtl::EConvertError (its kind and place only, never the text).
bool ReadGatewayReplyMembers(std::string_view text, GatewayReplyMembers& members);

// False when the text is no JSON object; an absent or null member reads "".
bool ParseGatewayReply(std::string_view text, GatewayReply& reply);

// The reply a gateway post gets while another runs further up the same thread ("-10008").
std::string BusyReplyText();

// {"<serialKey>": "<serialNo>"}: one space, after the colon, and no other.
std::string FeedbackBody(const std::string& serialKey, const std::string& serialNo);

}  // namespace carravel
