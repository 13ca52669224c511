// Single send and fetch for services that ask for a late answer themselves.

#include <exception>

#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/net_comm_reply.h"
#include "carravel/transport/gateway/net_comm_request.h"
#include "common/log.h"

namespace carravel {

namespace {

// A reply that is no JSON object raises.
rtl::ComPtr<common::TRequest> RequestOfReply(const std::string& reply) {
  // Each reply gets a new request object, so no field of an earlier answer can show through.
  rtl::ComPtr<common::TRequest> answer = rtl::MakeCom<TRequestObj>();
  StoreGatewayReply(reply, *answer);
  return answer;
}

}  // namespace

// True only when the gateway accepted the task and will answer later. An immediate final answer
// also gives false, with its code and message as the error text.
bool TNetCommObj::asynRequestSend(const std::string& taskId, const std::string& body) {
  try {
    ApplyProxySettings(false);
    TTaskInfo task;
    std::string reply;
    if (!FindTask(taskId, task) || !PostBody(task.request, body, reply, false)) return false;
    rtl::ComPtr<common::TRequest> answer = RequestOfReply(reply);
    if (IsAnswerFollows(*answer)) return true;
    SetErrorMsg(GatewayMessageText(*answer));
    return false;
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
    common::LogError("[TNetCommObj.asynRequestSend]异常：" + std::string(error.what()));
    return false;
  }
}

// Returns 0 with data filled for a final answer, 1 while the answer is still to come, and -1 for
// any failure. errorCode is set once a reply has been read, whereas data changes only on 0.
int32_t TNetCommObj::asynRequestResponse(const std::string& taskId, const std::string& serialNo, std::string& data,
                                         std::string& errorCode) {
  try {
    ApplyProxySettings(false);
    TTaskInfo task;
    if (!FindTask(taskId, task)) return -1;
    // A task without an automatic response has no feedback URL, so its own request URL is asked
    // instead.
    const TRequestInfo& info = task.autoResponse ? task.autoRep.request : task.request;
    std::string reply;
    if (!PostBody(info, FeedbackBody(kSerialKey, serialNo), reply, false)) return -1;
    rtl::ComPtr<common::TRequest> answer = RequestOfReply(reply);
    errorCode = answer->GetErrorCode();
    if (IsFinalAnswer(*answer)) {
      data = answer->GetReplyData();
      return 0;
    }
    // Set for result 1 as well, so an error text alone does not mean that the fetch failed.
    SetErrorMsg(GatewayMessageText(*answer));
    return IsAnswerFollows(*answer) ? 1 : -1;
  } catch (const std::exception& error) {
    SetErrorMsg(error.what());
    common::LogError("[TNetCommObj.asynRequestResponse]异常：" + std::string(error.what()));
    return -1;
  }
}

}  // namespace carravel
