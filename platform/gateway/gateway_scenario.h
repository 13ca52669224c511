#pragma once
// Scenario data of the simulated gateway (the member "gateway" of a scenario file, or the whole file):
//   {"token": "<required token, optional>",
//    "tasks": {"<task URL>": [<step>, ...], ...}}
// A step: {"answer": {"type", "data" (any JSON), "errorCode", "errorMessage", "reason"},
//          "expiredLogin": "19008" (the answer of an expired login instead),
//          "fault": "slowReply" | "droppedConnection" | "httpStatus" | "notJson" | "notQuoted" |
//                   "badBase64" | "partialAesBlock" | "wrongKey" | "truncatedGzip",
//          "delayMs": n, "status": n, "feedback": "<feedback URL>", "polls": n}
// Every member is optional; see gateway_script.h for their meaning.
// A send-and-fetch step adds {"sendAndFetch": true, "never": true (its fetches never answered)}, with
// "feedback" (where the fetches go when not to the task URL) and "polls" as above.

#include <string>

#include "gateway/gateway_protocol.h"

namespace gateway {

// Scripts the protocol from the scenario text; raises std::runtime_error naming the member at fault.
void LoadGatewayScenario(const std::string& text, GatewayProtocol& protocol);

}  // namespace gateway
