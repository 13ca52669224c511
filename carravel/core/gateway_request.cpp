#include "carravel/core/gateway_request.h"

#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

rtl::ComPtr<common::TRequest> NewTaskRequest(common::INetCommIntf& comm, const std::string& taskId,
                                             const std::string& body) {
  rtl::ComPtr<common::TRequest> request;
  comm.NewRequest(request);
  if (request == nullptr) throw rtl::Exception("The communication object made no request");
  request->SetTaskId(taskId);
  request->SetBody(body);
  return request;
}

bool ReplySucceeded(common::TRequest& request) { return rtl::SameText(request.GetReplyType(), "SUCCESS"); }

}  // namespace carravel
