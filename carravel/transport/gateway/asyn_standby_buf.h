#pragma once
// One open batch of the communication object: at most thirteen of its requests are out at a time, the
// rest wait in a first-in-first-out queue and go out one by one as answers are handled. The buffer also
// keeps a record of every request handed to the engine, found again by the engine's request handle.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>

#include "carravel/transport/gateway/task_table.h"
#include "common/intf/request_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/critical_section.h"

namespace carravel {

// Requests of one batch out at the same time; the others wait.
inline constexpr int32_t kMaxDirectPosts = 13;

// Phases of a request out in a batch.
inline constexpr int32_t kAwaitingFirstAnswer = 0;
inline constexpr int32_t kAwaitingFeedback = 1;

struct TReqDataInfo {
  int32_t batchNo = 0;
  int32_t handle = 0;  // the engine's handle of the last post (0 when it failed)
  int32_t phase = kAwaitingFirstAnswer;
  rtl::ComPtr<common::TRequest> request;
  int32_t attemptsLeft = 0;  // feedback requests still allowed
  uint32_t sentAt = 0;       // tick count of the last post
  TTaskInfo task;
};

class TAsynStandbyBuf {
public:
  // Sends one request of the batch at once; false when it could not.
  using SendProc = std::function<bool(common::TRequest* request)>;

  explicit TAsynStandbyBuf(int32_t batchNo) : batchNo_(batchNo) {}
  TAsynStandbyBuf(const TAsynStandbyBuf&) = delete;
  TAsynStandbyBuf& operator=(const TAsynStandbyBuf&) = delete;

  int32_t BatchNo() const { return batchNo_; }

  // Queues the request when thirteen are out or others wait (queued := true, result true); else sends
  // it, counting it as out whether or not sending worked, and answers what sending answered.
  bool Post(common::TRequest* request, const SendProc& send, bool& queued);
  // Sends the first waiting request and takes it from the queue; the queue's length before (0 when
  // nothing waited). released := the request sent, null when none.
  int32_t ReleaseNext(const SendProc& send, rtl::ComPtr<common::TRequest>& released);
  int32_t QueueLength();

  // A request handed to the engine; the record stays until the batch closes.
  TReqDataInfo& AddSent(TReqDataInfo record);
  // The record whose last post has that handle; null when none.
  TReqDataInfo* FindSent(int32_t handle);

private:
  const int32_t batchNo_;
  int32_t directCount_ = 0;  // sent at once, less those released from the queue after an answer
  rtl::CriticalSection lock_;
  std::deque<rtl::ComPtr<common::TRequest>> queue_;
  std::list<TReqDataInfo> sent_;  // a list: records keep their place while more are added
};

}  // namespace carravel
