/*
 * Keeps events in two forms: an unnamed one is a flag in this process guarded by WaitLock(), a
 * named one is a pair of words in a shared segment. A wait takes the signal through TryAcquire and
 * can hand it back through UndoAcquire. SetEvent and ResetEvent look the handle up as an
 * EventObject and call its virtual Set or Reset, so they work alike on both forms. Set stores the
 * signal first and calls NotifyWaiters after it.
 */
#include "win/event.h"

#include <atomic>
#include <memory>

#include "win/kernel_object.h"
#include "win/shared_segment.h"
#include "win/wait.h"

namespace win {

namespace {

class EventObject : public KernelObject {
public:
  bool IsWaitable() const override { return true; }
  virtual void Set() = 0;
  virtual void Reset() = 0;
};

class LocalEvent final : public EventObject {
public:
  LocalEvent(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}

  WaitState TryAcquire() override {
    if (!signaled_) {
      return WaitState::NotSignaled;
    }
    // A manual-reset event stays signaled; an auto-reset one is cleared here, so one wait uses up
    // the signal. No lock is taken here: the caller must hold WaitLock().
    signaled_ = manualReset_;
    return WaitState::Signaled;
  }
  void UndoAcquire(WaitState) override { signaled_ = true; }

  void Set() override {
    {
      // The inner scope releases the lock before NotifyWaiters is called, so woken waiters can
      // take it.
      std::lock_guard lock(WaitLock());
      signaled_ = true;
    }
    NotifyWaiters();
  }
  void Reset() override {
    std::lock_guard lock(WaitLock());
    signaled_ = false;
  }

private:
  const bool manualReset_;
  bool signaled_;  // guarded by WaitLock()
};

// The state of a named event, in its shared segment. Plain atomics: no lock that a dying peer could hold.
struct SharedEventState {
  std::atomic<uint32_t> signaled;
  uint32_t manualReset;
};
// An atomic that is not lock-free may use a lock private to one process, which would not protect
// shared memory.
static_assert(std::atomic<uint32_t>::is_always_lock_free);
static_assert(sizeof(SharedEventState) <= SharedSegment::kStateSize);

class SharedEvent final : public EventObject {
public:
  explicit SharedEvent(std::shared_ptr<SharedSegment> segment)
      : segment_(std::move(segment)), state_(static_cast<SharedEventState*>(segment_->State())) {}

  // A Set in another process does not call NotifyWaiters here, so waiters must look again by
  // themselves.
  bool IsPolled() const override { return true; }
  WaitState TryAcquire() override {
    if (state_->manualReset) {
      return state_->signaled.load() ? WaitState::Signaled : WaitState::NotSignaled;
    }
    uint32_t expected = 1;
    // Test and clear are one step: when two processes both see 1, one swaps it to 0 and the other
    // gets NotSignaled.
    return state_->signaled.compare_exchange_strong(expected, 0) ? WaitState::Signaled : WaitState::NotSignaled;
  }
  void UndoAcquire(WaitState) override { state_->signaled.store(1); }

  void Set() override {
    state_->signaled.store(1);
    NotifyWaiters();  // waiters of this process need not wait for their next poll
  }
  void Reset() override { state_->signaled.store(0); }

private:
  std::shared_ptr<SharedSegment> segment_;
  SharedEventState* state_;
};

HANDLE HandleForEvent(const SharedSegment::Opened& opened, bool creating) {
  return HandleForSegment(opened, creating, [](const SharedSegment::Opened& o) {
    return std::make_shared<SharedEvent>(o.segment);
  });
}

template <class Action>
BOOL WithEvent(HANDLE handle, Action action) {
  auto event = LookupHandleAs<EventObject>(handle);
  if (!event) {
    return FALSE;
  }
  action(*event);
  return TRUE;
}

}  // namespace

HANDLE CreateEvent(BOOL manualReset, BOOL initialState, std::string_view name) {
  if (name.empty()) {
    // Clears an old ERROR_ALREADY_EXISTS, which a caller would take as news about this event.
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::make_shared<LocalEvent>(manualReset, initialState));
  }
  auto opened = SharedSegment::Create(name, SharedSegment::Kind::Event, 0, [&](void* state) {
    // Any nonzero BOOL becomes exactly 1, the one value that the compare-exchange in TryAcquire
    // accepts.
    new (state) SharedEventState{{initialState ? 1u : 0u}, manualReset ? 1u : 0u};
  });
  return HandleForEvent(opened, true);
}

HANDLE OpenEvent(DWORD, BOOL, std::string_view name) {
  return HandleForEvent(SharedSegment::Open(name, SharedSegment::Kind::Event), false);
}

BOOL SetEvent(HANDLE event) {
  return WithEvent(event, [](EventObject& e) { e.Set(); });
}

BOOL ResetEvent(HANDLE event) {
  return WithEvent(event, [](EventObject& e) { e.Reset(); });
}

}  // namespace win
