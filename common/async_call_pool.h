#pragma once
// A pool of worker threads for asynchronous calls: a call waits in the queue until one of at most
// MaxThreads() workers takes it. A queued call can be cancelled; one that runs is left to end.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "rtl/thread.h"
#include "win/types.h"

namespace common {

class TPooledCall {
public:
  explicit TPooledCall(std::function<void()> work);
  ~TPooledCall();
  TPooledCall(const TPooledCall&) = delete;
  TPooledCall& operator=(const TPooledCall&) = delete;

  // Ended: it ran, or it was cancelled before it started.
  bool Finished() const;
  bool Cancelled() const;
  // Takes the call out of the queue when no worker has it yet; answers whether it did.
  bool CancelInvocation();
  // Blocks until Finished().
  void WaitFor() const;
  // A manual-reset event, set once Finished(): for waits that also answer messages.
  win::HANDLE EndedEvent() const { return ended_; }

private:
  friend class TAsyncCallPool;
  enum class State { Queued, Running, Done, Cancelled };
  // The worker's side: false when the call was cancelled meanwhile.
  bool BeginRun();
  void EndRun();

  std::function<void()> work_;
  mutable std::mutex mutex_;
  const win::HANDLE ended_;
  State state_ = State::Queued;
};

using PooledCallPtr = std::shared_ptr<TPooledCall>;

class TAsyncCallPool {
public:
  static constexpr int kThreadCap = 256;

  TAsyncCallPool();
  // Cancels what is still queued and waits for the workers.
  ~TAsyncCallPool();
  TAsyncCallPool(const TAsyncCallPool&) = delete;
  TAsyncCallPool& operator=(const TAsyncCallPool&) = delete;

  // Values above kThreadCap count as kThreadCap, below 1 as 1.
  void SetMaxThreads(int count);
  int MaxThreads() const;
  PooledCallPtr Invoke(std::function<void()> work);
  // Calls handed to Invoke since the pool was made.
  uint64_t CallCount() const;
  // An auto-reset event, set each time CallCount() grows.
  win::HANDLE CallCounted() const { return counted_; }

private:
  void Work();
  void JoinIdleWorkers();

  mutable std::mutex mutex_;
  std::deque<PooledCallPtr> queue_;
  std::vector<std::unique_ptr<rtl::Thread>> workers_;
  int busyWorkers_ = 0;
  int maxThreads_ = 1;
  uint64_t callCount_ = 0;
  const win::HANDLE counted_;
};

}  // namespace common
