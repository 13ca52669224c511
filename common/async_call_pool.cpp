/*
 * Runs submitted calls on a limited number of worker threads, which start on demand and end once
 * the queue is empty. Invoke queues a call and starts a worker if the limit allows; Work takes
 * calls in order and runs those not cancelled while queued. The pool's mutex guards the queue,
 * workers and counts, while each call guards its own state and signals its end through an event.
 */
#include "common/async_call_pool.h"

#include <algorithm>
#include <exception>

#include "common/jex_thread.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/wait.h"

namespace common {

// The event is manual-reset, so once the call has ended every later WaitFor returns at once.
TPooledCall::TPooledCall(std::function<void()> work)
    : work_(std::move(work)), ended_(win::CreateEvent(win::TRUE, win::FALSE)) {}

TPooledCall::~TPooledCall() { win::CloseHandle(ended_); }

bool TPooledCall::Finished() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Done || state_ == State::Cancelled;
}

bool TPooledCall::Cancelled() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Cancelled;
}

bool TPooledCall::CancelInvocation() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Cancelled;
  }
  win::SetEvent(ended_);
  return true;
}

void TPooledCall::WaitFor() const { win::WaitForSingleObject(ended_, win::INFINITE); }

bool TPooledCall::BeginRun() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Queued) return false;
  state_ = State::Running;
  return true;
}

void TPooledCall::EndRun() {
  {
    std::lock_guard lock(mutex_);
    state_ = State::Done;
  }
  win::SetEvent(ended_);
}

TAsyncCallPool::TAsyncCallPool() : counted_(win::CreateEvent(win::FALSE, win::FALSE)) {}

TAsyncCallPool::~TAsyncCallPool() {
  std::vector<std::unique_ptr<rtl::Thread>> workers;
  {
    std::lock_guard lock(mutex_);
    for (const PooledCallPtr& call : queue_) call->CancelInvocation();
    queue_.clear();
    workers.swap(workers_);
  }
  // Joined after the lock is released, because a worker needs the mutex to find the queue empty
  // and end.
  for (auto& worker : workers) worker->WaitFor();
  win::CloseHandle(counted_);
}

void TAsyncCallPool::SetMaxThreads(int count) {
  std::lock_guard lock(mutex_);
  // A count of 0 becomes 1. The new limit is only looked at by the next Invoke; workers already
  // running carry on.
  maxThreads_ = std::clamp(count, 1, kThreadCap);
}

int TAsyncCallPool::MaxThreads() const {
  std::lock_guard lock(mutex_);
  return maxThreads_;
}

uint64_t TAsyncCallPool::CallCount() const {
  std::lock_guard lock(mutex_);
  return callCount_;
}

PooledCallPtr TAsyncCallPool::Invoke(std::function<void()> work) {
  auto call = std::make_shared<TPooledCall>(std::move(work));
  // Must come before the lock, since it takes the same mutex itself.
  JoinIdleWorkers();
  std::lock_guard lock(mutex_);
  queue_.push_back(call);
  ++callCount_;
  win::SetEvent(counted_);
  if (busyWorkers_ < maxThreads_) {
    ++busyWorkers_;
    workers_.push_back(std::make_unique<TJexThread>("TAsyncCallThread", [this] { Work(); }));
  }
  return call;
}

// A worker takes calls until the queue is empty, then ends.
void TAsyncCallPool::Work() {
  for (;;) {
    PooledCallPtr call;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        // Lowered under the same lock as the empty check, so Invoke either queues before this
        // worker looks or finds its place free and starts another; no call is left waiting without
        // a worker.
        --busyWorkers_;
        return;
      }
      call = queue_.front();
      queue_.pop_front();
    }
    // A cancelled call stays in the queue until a worker reaches it and skips it here.
    if (!call->BeginRun()) continue;
    try {
      call->work_();
    } catch (const std::exception&) {
      // A call's failure is its own: the worker goes on with the queue.
    }
    call->EndRun();
  }
}

void TAsyncCallPool::JoinIdleWorkers() {
  std::vector<std::unique_ptr<rtl::Thread>> ended;
  {
    std::lock_guard lock(mutex_);
    auto finished = std::stable_partition(workers_.begin(), workers_.end(),
                                          [](const auto& worker) { return !worker->Finished(); });
    std::move(finished, workers_.end(), std::back_inserter(ended));
    workers_.erase(finished, workers_.end());
  }
  for (auto& worker : ended) worker->WaitFor();
}

}  // namespace common
