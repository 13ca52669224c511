/*
 * Wraps three kinds of gateway call so that a service method only has to supply the call and a
 * place for its answer. Each wrapper runs its transport call inside the guard, copies a returned
 * failure text to the service, and leaves exceptions to the guard. Reply handling runs inside the
 * same guard, so a reader that throws is treated like a call that throws.
 */
#include "carravel/services/guarded_calls.h"

#include <nlohmann/json.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "common/intf/request_intf.h"

namespace carravel {

bool GuardedSend(common::IBaseIntf& service, const std::string& tag, const std::string& taskId, const RequestBody& body,
                 BodyEncoding encoding, std::string& serialNo) {
  return Guarded(service, tag, [&] {
    std::string failure;
    if (SendLater(taskId, body, encoding, serialNo, failure)) return true;
    service.SetErrorMsg(failure);
    return false;
  });
}

int32_t GuardedFetch(common::IBaseIntf& service, const std::string& tag, const std::string& taskId,
                     const std::string& serialNo, const std::function<void(const std::string& data)>& readData) {
  return GuardedCount(service, tag, [&] {
    std::string data, failure;
    const int32_t answer = FetchLater(taskId, serialNo, data, failure);
    // A non-zero answer is returned unchanged and readData is not called.
    if (answer != 0) {
      service.SetErrorMsg(failure);
      return answer;
    }
    readData(data);
    return 0;
  });
}

bool GuardedSyncJson(common::IBaseIntf& service, const std::string& tag, const SyncCall& call, nlohmann::json& result) {
  return Guarded(service, tag, [&] {
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostSync(call, failure);
    if (request == nullptr) {
      service.SetErrorMsg(failure);
      return false;
    }
    // ParseJsonData throws before the assignment when the data are no JSON, so result then keeps
    // its earlier value.
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

}  // namespace carravel
