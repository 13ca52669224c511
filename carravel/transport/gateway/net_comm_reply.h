#pragma once
// The gateway's reply as the communication object stores it in a request: five members read as texts.

#include <string>
#include <string_view>

#include "common/intf/request_intf.h"

namespace carravel {

// Stores "type", "data", "errorCode", "errorMessage" and "reason" in the request: a string as it is, a
// JSON null as "null", another value as its compact JSON text, an absent member as "". A text that is
// no JSON object raises rtl::EConvertError (its kind and place only, never the text) and leaves the
// request as it was.
void StoreGatewayReply(std::string_view reply, common::TRequest& request);

// An error code that means no error: "null" or empty.
bool IsNoErrorCode(const std::string& code);

// The gateway's code for "accepted, the answer comes on the feedback URL".
inline constexpr char kAnswerFollows[] = "10042";

// Type "SUCCESS" with "10042": the answer follows.
bool IsAnswerFollows(common::TRequest& request);
// Type "SUCCESS" without an error code: the answer itself.
bool IsFinalAnswer(common::TRequest& request);
// "[" + error code + "]" + the gateway's error message.
std::string GatewayMessageText(common::TRequest& request);

}  // namespace carravel
