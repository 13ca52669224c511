#pragma once
// The call shapes of an error-text service (IBaseIntf) inside its operation guard: a failure's text goes
// to the service's GetErrorMsg, an exception is logged under the tag (service_guard.h).

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/transport/business_call.h"
#include "common/intf/base_intf.h"

namespace carravel {

// Shape B send (SendLater).
bool GuardedSend(common::IBaseIntf& service, const std::string& tag, const std::string& taskId, const RequestBody& body,
                 BodyEncoding encoding, std::string& serialNo);

// Shape B fetch: answered data go to readData, whose exception makes the answer -1.
int32_t GuardedFetch(common::IBaseIntf& service, const std::string& tag, const std::string& taskId,
                     const std::string& serialNo, const std::function<void(const std::string& data)>& readData);

// Shape A whose reply data are JSON, parsed into result.
bool GuardedSyncJson(common::IBaseIntf& service, const std::string& tag, const SyncCall& call, nlohmann::json& result);

}  // namespace carravel
