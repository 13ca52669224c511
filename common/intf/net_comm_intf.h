#pragma once
// The communication object through which every service reaches the gateway: it checks a request, finds
// its task in the task table, signs, codes and posts the body, and decodes the reply into the request.
// Services share one instance (GetINetCommIntf); another thread gets its own from NewNetComm.
// A failed request never raises: the result says what happened and GetErrorMsg why.

#include <cstdint>
#include <functional>
#include <string>

#include "common/intf/base_intf.h"
#include "common/intf/request_intf.h"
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

// The HTTP object behind the communication object (declared with it).
struct IHttpClient;

// HttpPost's step callback: called with the whole number of progress units accumulated so far.
using NetCommStepCallback = std::function<void(int32_t total)>;

struct INetCommIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2B7C15F4-F384-4A25-870D-A6FA1EA8A61B}");

  // 1, 2: GetErrorMsg, SetErrorMsg (IBaseIntf); the text of this object's last failure.

  // A GET of the plain base URL answered with status 200.
  virtual bool TestConnection() = 0;  // 3
  // A new request with empty fields and the serial-key name "yblsh".
  virtual void NewRequest(rtl::ComPtr<TRequest>& request) = 0;  // 4
  // Posts the request and fills its reply fields; see http_post_result. A progress object (or null)
  // advances in steps of range and ends at its starting position plus range; with a step callback the
  // callback gets the growing total instead of the progress object's steps.
  virtual int32_t HttpPost(TRequest* request, host::IProgressView* progress, int32_t range,
                           const NetCommStepCallback& onStep) = 0;  // 5
  // Reads the base URL, TLS and proxy settings again.
  virtual void Init() = 0;  // 6
  // A separate object with its own state, for another thread; raises when not called on the main thread.
  virtual void NewNetComm(rtl::ComPtr<INetCommIntf>& comm) = 0;  // 7
  // A new HTTP object of its own, independent of this object's.
  virtual void NewHttpClient(rtl::ComPtr<IHttpClient>& client) = 0;  // 8
  virtual int32_t NewBatchNo() = 0;                                  // 9
  // Starts the request as part of the batch; false (and the error text set) when it cannot.
  virtual bool AsynHttpPost(int32_t batchNo, TRequest* request) = 0;  // 10
  // Waits up to timeoutMs for the next answered request of the batch and hands it out decoded; pending
  // is the number of the batch's requests still unanswered. False when none came.
  // (The views' declaration calls it GetAsynResponse.)
  virtual bool FetchAsynResponse(int32_t batchNo, rtl::ComPtr<TRequest>& request, int32_t& pending,
                                 int32_t timeoutMs) = 0;  // 11
  virtual void ClearBatchNo(int32_t batchNo) = 0;        // 12
  // The raw header lines of the last reply the HTTP object received. (The views' GetLastHeaders.)
  virtual std::string GetResponseHeaders() = 0;  // 13
  // The body posted as it is to the full URL, without gateway headers or coding.
  virtual bool PlainPost(const std::string& url, const std::string& body, std::string& answer) = 0;  // 14
  // Switches the regional settings to the area and, when that worked, reads the settings again.
  virtual bool SwitchArea(const std::string& areaCode) = 0;  // 15
  // Sends a task the gateway answers later; true when it was accepted ("SUCCESS" with "10042").
  virtual bool asynRequestSend(const std::string& taskId, const std::string& body) = 0;  // 16
  // Asks once for the late answer: 0 answered (data set), 1 not yet, -1 failed.
  virtual int32_t asynRequestResponse(const std::string& taskId, const std::string& serialNo, std::string& data,
                                      std::string& errorCode) = 0;  // 17
  // The request address of the task as the task table holds it; "" for an unknown task.
  // (The views' GetTaskUrl.)
  virtual std::string GetTaskURL(const std::string& taskId) = 0;  // 18
  // As HttpPost, but asks the user before polling another round for a late answer.
  virtual int32_t HttpPostEx(TRequest* request, host::IProgressView* progress, int32_t range,
                             const NetCommStepCallback& onStep) = 0;  // 19
  // As FetchAsynResponse, for the count-down variant. (The views' GetAsynResponseEx.)
  virtual bool FetchAsynResponseEx(int32_t batchNo, rtl::ComPtr<TRequest>& request, int32_t& pending,
                                   int32_t timeoutMs) = 0;  // 20
};

}  // namespace common
