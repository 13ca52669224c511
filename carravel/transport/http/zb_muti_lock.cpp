/*
 * Guards a stretch of work with an auto-reset event, beside which a small mutex protects the
 * owner's thread id and its hold count. BeginWork settles re-entry under the mutex, then waits for
 * the event with the mutex released, because EndWork needs that mutex before it can set the event.
 * A waiting main thread runs its messages between short waits.
 */
#include "carravel/transport/http/zb_muti_lock.h"

#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/message_pump.h"
#include "rtl/clock.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

constexpr uint32_t kMainSliceMs = 5;
constexpr uint64_t kMainLogEveryMs = 1000;

std::string Id(win::DWORD thread) { return std::to_string(thread); }

}  // namespace

TZbMutiLock::TZbMutiLock() : free_(rtl::Event::ResetMode::Auto, true) {}

int32_t TZbMutiLock::HoldCount() {
  std::lock_guard lock(state_);
  return count_;
}

bool TZbMutiLock::BeginWork(bool canReenter) {
  const win::DWORD thread = win::GetCurrentThreadId();
  PipeLog("BeginWork Chceck [" + Id(thread) + "]");
  bool held = false;
  {
    std::lock_guard lock(state_);
    held = owner_ == thread && count_ > 0;
    if (held && canReenter) {
      PipeLog("BeginWork:" + Id(thread) + " 复用锁" + std::to_string(count_));
      ++count_;
      return true;
    }
  }
  // Waiting here would never end, as only this thread's own EndWork sets the event.
  if (held) return false;
  WaitUntilFree(thread);
  std::lock_guard lock(state_);
  ++count_;
  owner_ = thread;
  PipeLog("BeginWork[" + Id(thread) + "]In " + std::to_string(count_));
  return true;
}

void TZbMutiLock::WaitUntilFree(win::DWORD thread) {
  if (!win::IsMainThread()) {
    while (free_.WaitFor(1) != rtl::WaitResult::Signaled) {
      PipeLog("[" + Id(thread) + "]线程等待中");
      rtl::CurrentClock().Sleep(5);
    }
    return;
  }
  PipeLog("[" + Id(thread) + "]MainTrd wait in");
  rtl::Clock& clock = rtl::CurrentClock();
  uint64_t lastLog = clock.TickCount64();
  MessagePump pump;
  while (free_.WaitFor(kMainSliceMs) != rtl::WaitResult::Signaled) {
    pump.Run();
    if (clock.TickCount64() - lastLog >= kMainLogEveryMs) {
      lastLog = clock.TickCount64();
      PipeLog("[" + Id(thread) + "]MainTrd wait");
    }
  }
}

// Two holds by one thread need two calls: the first takes the count from 2 to 1 and wakes nobody,
// the second reaches 0, clears the owner and lets one waiter in.
void TZbMutiLock::EndWork() {
  const win::DWORD thread = win::GetCurrentThreadId();
  std::lock_guard lock(state_);
  --count_;
  if (count_ <= 0) {
    count_ = 0;
    owner_ = 0;
    free_.Set();
  }
  PipeLog("BeginWork:" + Id(thread) + " Out = " + std::to_string(count_));
}

}  // namespace carravel
