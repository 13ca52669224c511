#include "common/async_calls_helper.h"

#include <chrono>
#include <thread>

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"

namespace common {

TAsyncCallsHelper::TAsyncCallsHelper(TAsyncCallPool& pool) : pool_(pool) {
  pool_.SetMaxThreads(kPoolThreads);
  Reset();
}

TAsyncCallsHelper::~TAsyncCallsHelper() { CancelAll(); }

void TAsyncCallsHelper::Reset() {
  chunks_.clear();
  chunks_.emplace_back();
  countInChunk_ = 0;
  addedSinceReset_ = 0;
}

void TAsyncCallsHelper::Add(PooledCallPtr call) {
  if (countInChunk_ == kChunkSize) {
    chunks_.emplace_back();
    countInChunk_ = 0;
  }
  chunks_.back()[countInChunk_++] = std::move(call);
  ++addedSinceReset_;
  std::lock_guard lock(counterMutex_);
  ++addedCount_;
}

uint64_t TAsyncCallsHelper::AddedCount() const {
  std::lock_guard lock(counterMutex_);
  return addedCount_;
}

namespace {

constexpr auto kCallStep = std::chrono::milliseconds(1);

// On the main thread a wait peeks at the queue without taking a message, which answers what other
// threads send to it (a call may need the main thread to end) and holds back none of the messages of its
// own loop.
void PeekOnMainThread() {
  if (!win::IsMainThread()) return;
  win::MSG message{};
  win::PeekMessage(&message, 0, 0, 0, win::PM_NOREMOVE);
}

// In real time: a call's end needs no clock, which may be gone at the end of the program.
void AwaitCall(const TPooledCall& call) {
  if (!win::IsMainThread()) {
    call.WaitFor();
    return;
  }
  while (!call.Finished()) {
    PeekOnMainThread();
    std::this_thread::sleep_for(kCallStep);
  }
}

}  // namespace

void TAsyncCallsHelper::WaitForPoolCounter() {
  // The clock is read only when the counter lags: at the end of the program it may be gone already.
  if (pool_.CallCount() == AddedCount()) return;
  const uint64_t start = rtl::CurrentClock().TickCount64();
  while (pool_.CallCount() != AddedCount() && rtl::CurrentClock().TickCount64() - start < kCounterWaitMs) {
    PeekOnMainThread();
    rtl::Sleep(kCounterStepMs);
  }
}

void TAsyncCallsHelper::WaitAll() {
  WaitForPoolCounter();
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    for (const PooledCallPtr& call : *chunk) {
      if (call != nullptr) AwaitCall(*call);
    }
  }
  Reset();
}

void TAsyncCallsHelper::CancelAll() {
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    for (auto call = chunk->rbegin(); call != chunk->rend(); ++call) {
      if (*call != nullptr && !(*call)->Finished()) (*call)->CancelInvocation();
    }
  }
  WaitAll();
}

TAsyncCallsHelper& GetAsyncCallsHelper() {
  // The pool outlives the keeper, which waits for its calls when the module unloads.
  static TAsyncCallPool pool;
  static TAsyncCallsHelper helper(pool);
  return helper;
}

}  // namespace common
