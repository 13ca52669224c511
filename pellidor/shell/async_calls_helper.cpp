#include "pellidor/shell/async_calls_helper.h"

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"

namespace pellidor {

TAsyncCallsHelper::TAsyncCallsHelper(common::TAsyncCallPool& pool) : pool_(pool) {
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

void TAsyncCallsHelper::Add(common::PooledCallPtr call) {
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

// On the main thread each step peeks at the queue, without taking a message, so that the thread's
// messages are not held back from its own loop.
void TAsyncCallsHelper::WaitForPoolCounter() {
  if (pool_.CallCount() == AddedCount()) return;
  const uint64_t start = rtl::CurrentClock().TickCount64();
  while (pool_.CallCount() != AddedCount() && rtl::CurrentClock().TickCount64() - start < kCounterWaitMs) {
    if (win::IsMainThread()) {
      win::MSG message{};
      win::PeekMessage(&message, 0, 0, 0, win::PM_NOREMOVE);
    }
    rtl::Sleep(kCounterStepMs);
  }
}

void TAsyncCallsHelper::WaitAll() {
  WaitForPoolCounter();
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    for (const common::PooledCallPtr& call : *chunk) {
      if (call != nullptr) call->WaitFor();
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
  // The pool outlives the collector, which waits for its calls when the plug-in unloads.
  static common::TAsyncCallPool pool;
  static TAsyncCallsHelper helper(pool);
  return helper;
}

}  // namespace pellidor
