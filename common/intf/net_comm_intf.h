#pragma once
// The communication object through which every service reaches the gateway: it checks a request, finds
// its task in the task table, signs, codes and posts the body, and decodes the reply into the request.
// Services share one instance (GetINetCommIntf); another thread gets its own from NewNetComm.
// A failed request never raises: the result says what happened and GetErrorMsg why.

#include <cstdint>
#include <string>

#include "common/intf/base_intf.h"
#include "common/intf/request_intf.h"
#include "common/intf/unused_position.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// Results of INetCommIntf::HttpPost.
namespace http_post_result {
// The reply arrived and was decoded (its type is not examined).
inline constexpr int32_t kAnswered = 1;
// A task answered later: the follow-up brought the answer, now in the request.
inline constexpr int32_t kAnsweredLater = 2;
// A task answered later whose answer was an error, or did not come in time.
inline constexpr int32_t kLateAnswerFailed = -2;
// The request failed its check, its task is unknown, posting or decoding failed, or the login expired.
inline constexpr int32_t kFailed = -1;
}  // namespace http_post_result

struct INetCommIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2B7C15F4-F384-4A25-870D-A6FA1EA8A61B}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf); the text of this object's last failure.
  // Positions 3, 6, 8, 14 to 17 and 19 hold operations of the communication object that this system
  // never calls.

  virtual void UnusedPosition3() { RaiseUnusedPosition("INetCommIntf", 3); }  // 3
  // A new request with empty fields and the serial-key name "yblsh".
  virtual void NewRequest(rtl::ComPtr<TRequest>& request) = 0;  // 4
  // Posts the request and fills its reply fields; see http_post_result. reserved1 and reserved2 are
  // passed as 0. A progress object (or null) ends at its starting position plus step.
  virtual int32_t HttpPost(TRequest* request, host::IProgressView* progress, int32_t reserved1, int32_t reserved2,
                           int32_t step) = 0;  // 5
  virtual void UnusedPosition6() { RaiseUnusedPosition("INetCommIntf", 6); }  // 6
  // A separate object with its own state, for another thread; raises when not called on the main thread.
  virtual void NewNetComm(rtl::ComPtr<INetCommIntf>& comm) = 0;  // 7
  virtual void UnusedPosition8() { RaiseUnusedPosition("INetCommIntf", 8); }  // 8
  virtual int32_t NewBatchNo() = 0;                              // 9
  // Starts the request as part of the batch; false (and the error text set) when it cannot.
  virtual bool AsynHttpPost(int32_t batchNo, TRequest* request) = 0;  // 10
  // Waits for the next finished request of the batch and hands it out decoded; more is non-zero while
  // others are pending. False when none is left. reserved is passed as 0.
  virtual bool GetAsynResponse(int32_t batchNo, rtl::ComPtr<TRequest>& request, int32_t reserved,
                               int32_t& more) = 0;  // 11
  virtual void ClearBatchNo(int32_t batchNo) = 0;   // 12
  // The raw header lines of the last reply this object received, one per line.
  virtual std::string GetLastHeaders() = 0;  // 13
  virtual void UnusedPosition14() { RaiseUnusedPosition("INetCommIntf", 14); }  // 14
  virtual void UnusedPosition15() { RaiseUnusedPosition("INetCommIntf", 15); }  // 15
  virtual void UnusedPosition16() { RaiseUnusedPosition("INetCommIntf", 16); }  // 16
  virtual void UnusedPosition17() { RaiseUnusedPosition("INetCommIntf", 17); }  // 17
  // The request address of the task as the task table holds it; "" for an unknown task.
  virtual std::string GetTaskUrl(const std::string& taskId) = 0;  // 18
  virtual void UnusedPosition19() { RaiseUnusedPosition("INetCommIntf", 19); }  // 19
  // As GetAsynResponse, but asks the user before following up a late answer.
  virtual bool GetAsynResponseEx(int32_t batchNo, rtl::ComPtr<TRequest>& request, int32_t reserved,
                                 int32_t& more) = 0;  // 20
};

}  // namespace common
