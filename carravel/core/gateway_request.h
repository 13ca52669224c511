#pragma once
// The steps every gateway call of the services shares: a request for a task, and the test whether the
// post brought a reply (answered at once, or answered later after the follow-up).

#include <cstdint>
#include <string>

#include "common/intf/net_comm_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// A new request of the communication object with the task id and the JSON body set.
rtl::ComPtr<common::TRequest> NewTaskRequest(common::INetCommIntf& comm, const std::string& taskId,
                                             const std::string& body);

// HttpPost's result says the request holds a reply.
constexpr bool ReplyArrived(int32_t postResult) {
  return postResult == common::http_post_result::kAnswered || postResult == common::http_post_result::kAnsweredLater;
}

// The reply's type is "SUCCESS" (any letter case).
bool ReplySucceeded(common::TRequest& request);

}  // namespace carravel
