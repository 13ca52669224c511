/*
 * Builds a request, posts it through the shared communication object and turns the outcome into
 * either the request holding its reply or a null pointer with an error text. PostChecked runs
 * PostTask, which runs NewTaskRequest, and then puts the reply to the caller's own test. A null
 * result comes with failure assigned; on success failure keeps what the caller had in it.
 */
#include "carravel/core/gateway_request.h"

#include "carravel/core/carravel_accessors.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

rtl::ComPtr<common::TRequest> NewTaskRequest(common::INetCommIntf& comm, const std::string& taskId,
                                             const std::string& body) {
  rtl::ComPtr<common::TRequest> request;
  comm.NewRequest(request);
  // Raised, not put into failure, so it passes through PostTask and PostChecked to their caller.
  if (request == nullptr) throw rtl::Exception("The communication object made no request");
  request->SetTaskId(taskId);
  request->SetBody(body);
  return request;
}

bool ReplySucceeded(common::TRequest& request) { return rtl::SameText(request.GetReplyType(), "SUCCESS"); }

rtl::ComPtr<common::TRequest> PostTask(const TaskCall& call, std::string& failure) {
  rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
  rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, call.taskId, call.body);
  if (!call.serialNo.empty()) request->SetSerialNo(call.serialNo);
  // Only the one expected result counts: with the default kAnswered, a kAnsweredLater ends here as
  // a failure although ReplyArrived accepts it.
  if (comm->HttpPost(request.Get(), call.progress, call.step, {}) != call.expected) {
    failure = comm->GetErrorMsg();
    return nullptr;
  }
  return request;
}

rtl::ComPtr<common::TRequest> PostChecked(const TaskCall& call, bool (*succeeded)(common::TRequest&),
                                          std::string& failure) {
  rtl::ComPtr<common::TRequest> request = PostTask(call, failure);
  if (request != nullptr && !succeeded(*request)) {
    // The text is read from the request, so this has to come before the Reset.
    failure = GatewayErrorText(*request);
    request.Reset();
  }
  return request;
}

bool ReplySucceededWithoutCode(common::TRequest& request) {
  // The code must be the word "null"; an empty code does not pass.
  return rtl::SameText(request.GetErrorCode(), "null") && ReplySucceeded(request);
}

std::string GatewayErrorText(common::TRequest& request) {
  std::string text;
  GetIMessageConvertService()->GetMessage(request.GetErrorCode(), request.GetErrorMessage(), text);
  return "[" + request.GetErrorCode() + "]" + text;
}

}  // namespace carravel
