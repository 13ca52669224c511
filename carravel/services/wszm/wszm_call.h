#pragma once
// What the certificate service's operations share: the exception guard with the operation's error prefix
// and log tag, the progress split around a post, the post of a body in member order, the body's
// registration number, and the one-line TaxML messages. Every post accepts only the final answer (2).

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/services/tax_ml_message.h"
#include "carravel/transport/business_call.h"
#include "common/intf/request_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace carravel::wszm {

// "[TWszmService." + operation + "]异常：".
std::string Tag(const std::string& operation);

// work(), or false when it raises: error := prefix + message, LogError(tag + message).
bool Caught(std::string& error, const std::string& prefix, const std::string& tag, const std::function<bool()>& work);

// The share of total before and after a post, and the share the post itself moves.
struct ProgressShare {
  explicit ProgressShare(int32_t total);
  int32_t lead;  // trunc(total × 0.2), stepped before the post and again after the reply was read
  int32_t post;  // trunc(total × 0.6)
};

// djxh2 when it is not empty, else djxh: the registration number of a request body.
std::string BodyDjxh(const std::string& djxh, const std::string& djxh2);

// PostSync for a body whose members keep their order ("yblsh" first, filled in by the post), handed over
// in GBK, accepting only the final answer (2); null with error := the communication object's text.
rtl::ComPtr<common::TRequest> PostFinalOrdered(const std::string& taskId, const nlohmann::ordered_json& body,
                                               host::IProgressView* progress, int32_t range, std::string& error);

}  // namespace carravel::wszm
