#pragma once
// The gateway's reply bodies: the answer's JSON gzipped, AES-enciphered, Base64-coded and put in double
// quotes, or spoiled as a step's fault says.

#include <string>

#include "gateway/gateway_coding.h"
#include "gateway/gateway_script.h"
#include "gateway/route_table.h"

namespace gateway {

// {"type":…,"data":…,"errorCode":…,"errorMessage":…,"reason":…}; data that is no JSON goes as a string.
std::string AnswerText(const GatewayAnswer& answer);

// The reply to a post that the step answers, coded under the key.
GatewayReply CodedReply(const ScriptStep& step, const AesKey128& key);

}  // namespace gateway
