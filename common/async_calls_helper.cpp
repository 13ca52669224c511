#include "common/async_calls_helper.h"

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"
#include "win/wait.h"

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

// Waits until the event is set or timeoutMs passes on the clock. On the main thread the wait answers
// what other threads send to it (a call may need the main thread to end) and holds back none of the
// messages of its own loop, which stay queued.
bool AwaitEvent(win::HANDLE event, uint32_t timeoutMs) {
  const win::DWORD woke = win::IsMainThread()
                              ? win::MsgWaitForMultipleObjects(1, &event, win::FALSE, timeoutMs, win::QS_SENDMESSAGE)
                              : win::WaitForSingleObject(event, timeoutMs);
  return woke == win::WAIT_OBJECT_0;
}

void AwaitCall(const TPooledCall& call) {
  if (!call.Finished()) AwaitEvent(call.EndedEvent(), win::INFINITE);
}

}  // namespace

void TAsyncCallsHelper::WaitForPoolCounter() {
  // The clock is read only when the counter lags: at the end of the program it may be gone already.
  if (pool_.CallCount() == AddedCount()) return;
  rtl::Clock& clock = rtl::CurrentClock();
  const uint64_t start = clock.TickCount64();
  for (;;) {
    if (pool_.CallCount() == AddedCount()) return;
    const uint64_t waited = clock.TickCount64() - start;
    if (waited >= kCounterWaitMs) return;
    // Wakes when the pool counts a call.
    AwaitEvent(pool_.CallCounted(), static_cast<uint32_t>(kCounterWaitMs - waited));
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
