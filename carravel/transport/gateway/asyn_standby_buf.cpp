/*
 * Limits how many requests of a batch are out and finds sent ones again by handle. A post either
 * goes out through the caller's procedure or joins the queue, and each release sends the oldest
 * one waiting. The lock stays held during the send, so other posts and releases wait for it.
 */
#include "carravel/transport/gateway/asyn_standby_buf.h"

#include <utility>

namespace carravel {

bool TAsynStandbyBuf::Post(common::TRequest* request, const SendProc& send, bool& queued) {
  rtl::CriticalSectionLock hold(lock_);
  queued = directCount_ >= kMaxDirectPosts || !queue_.empty();
  if (queued) {
    queue_.emplace_back(request);
    return true;
  }
  ++directCount_;  // counted before sending: a failed send still took its place
  return send(request);
}

int32_t TAsynStandbyBuf::ReleaseNext(const SendProc& send, rtl::ComPtr<common::TRequest>& released) {
  rtl::CriticalSectionLock hold(lock_);
  released.Reset();
  if (queue_.empty()) return 0;
  const auto waiting = static_cast<int32_t>(queue_.size());
  // Takes a reference before the pop, so the request stays alive for the caller when its queue
  // entry goes.
  released = queue_.front();
  send(released.Get());
  queue_.pop_front();
  --directCount_;
  return waiting;
}

int32_t TAsynStandbyBuf::QueueLength() {
  rtl::CriticalSectionLock hold(lock_);
  return static_cast<int32_t>(queue_.size());
}

TReqDataInfo& TAsynStandbyBuf::AddSent(TReqDataInfo record) { return sent_.emplace_back(std::move(record)); }

TReqDataInfo* TAsynStandbyBuf::FindSent(int32_t handle) {
  for (TReqDataInfo& record : sent_) {
    if (record.handle == handle) return &record;
  }
  return nullptr;
}

}  // namespace carravel
