#pragma once
// The steps every gateway call of the services shares: a request for a task, and the test whether the
// post brought a reply (answered at once, or answered later after the follow-up).

#include <cstdint>
#include <string>

#include "common/intf/net_comm_intf.h"
#include "host/progress_view_intf.h"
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

// One post of a task through the shared communication object.
struct TaskCall {
  std::string taskId{};
  std::string body{};
  std::string serialNo{};  // set on the request when not empty
  host::IProgressView* progress = nullptr;
  int32_t step = 0;
  int32_t expected = common::http_post_result::kAnswered;  // the HttpPost result that means a reply
};

// The request holding its reply when HttpPost gave the expected result; else null, failure := the
// communication object's error text.
rtl::ComPtr<common::TRequest> PostTask(const TaskCall& call, std::string& failure);

// PostTask, then the success test of the reply; null when either fails, failure := the transport's error
// text or GatewayErrorText.
rtl::ComPtr<common::TRequest> PostChecked(const TaskCall& call, bool (*succeeded)(common::TRequest&),
                                          std::string& failure);

// The reply's errorCode is "null" and its type "SUCCESS" (both any letter case).
bool ReplySucceededWithoutCode(common::TRequest& request);

// "[" + the reply's errorCode + "]" + the code-message service's text for its code and message.
std::string GatewayErrorText(common::TRequest& request);

}  // namespace carravel
