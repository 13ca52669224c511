#include "win/mutex.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/shared_segment.h"
#include "win/wait.h"

namespace win {

namespace {

class MutexObject : public KernelObject {
public:
  bool IsWaitable() const override { return true; }
  virtual BOOL Release() = 0;
};

class LocalMutex;

// The local mutexes the current thread owns, abandoned when the thread ends.
class OwnedByThisThread {
public:
  static OwnedByThisThread& Get() {
    thread_local OwnedByThisThread owned;
    return owned;
  }
  ~OwnedByThisThread();
  void Add(std::weak_ptr<LocalMutex> mutex) { mutexes_.push_back(std::move(mutex)); }
  void Remove(const LocalMutex* mutex) {
    std::erase_if(mutexes_, [&](const auto& m) { return m.expired() || m.lock().get() == mutex; });
  }

private:
  std::vector<std::weak_ptr<LocalMutex>> mutexes_;
};

class LocalMutex final : public MutexObject, public std::enable_shared_from_this<LocalMutex> {
public:
  // All state guarded by WaitLock().
  WaitState TryAcquire() override {
    auto self = std::this_thread::get_id();
    if (count_ > 0 && owner_ != self) {
      return WaitState::NotSignaled;
    }
    if (count_++ > 0) {
      return WaitState::Signaled;
    }
    owner_ = self;
    OwnedByThisThread::Get().Add(weak_from_this());
    WaitState state = abandoned_ ? WaitState::Abandoned : WaitState::Signaled;
    abandoned_ = false;
    return state;
  }

  void UndoAcquire(WaitState taken) override {
    if (--count_ == 0) {
      Free(taken == WaitState::Abandoned);
    }
  }

  BOOL Release() override {
    {
      std::lock_guard lock(WaitLock());
      if (count_ == 0 || owner_ != std::this_thread::get_id()) return FailWithError(ERROR_NOT_OWNER);
      if (--count_ == 0) {
        Free(false);
      }
    }
    NotifyWaiters();
    return TRUE;
  }

  void AbandonBy(std::thread::id thread) {
    {
      std::lock_guard lock(WaitLock());
      if (count_ == 0 || owner_ != thread) {
        return;
      }
      count_ = 0;
      owner_ = {};
      abandoned_ = true;
    }
    NotifyWaiters();
  }

private:
  void Free(bool abandoned) {
    owner_ = {};
    abandoned_ = abandoned;
    OwnedByThisThread::Get().Remove(this);
  }

  std::thread::id owner_;
  DWORD count_ = 0;
  bool abandoned_ = false;
};

OwnedByThisThread::~OwnedByThisThread() {
  auto self = std::this_thread::get_id();
  auto mutexes = std::move(mutexes_);
  for (const auto& weak : mutexes) {
    if (auto mutex = weak.lock()) {
      mutex->AbandonBy(self);
    }
  }
}

// A named mutex is a robust, recursive, process-shared pthread mutex in its shared segment: the kernel
// marks it owner-dead when the owning thread or process ends, which is Windows' abandonment. The owner and
// its depth are kept beside it, so a thread that does not own it is refused before it could unlock it.
struct SharedMutexState {
  pthread_mutex_t lock;
  std::atomic<pid_t> owner;  // kernel thread id, 0 when free; written only by the thread holding lock
  uint32_t count;            // acquisitions not yet released, touched only by the owner
};

static_assert(sizeof(SharedMutexState) <= SharedSegment::kStateSize);
static_assert(std::atomic<pid_t>::is_always_lock_free);

class SharedMutex final : public MutexObject {
public:
  explicit SharedMutex(std::shared_ptr<SharedSegment> segment)
      : segment_(std::move(segment)), state_(static_cast<SharedMutexState*>(segment_->State())) {}

  bool IsPolled() const override { return true; }
  WaitState TryAcquire() override {
    // The lock is asked first: a thread that reuses the id of an owner that died gets EOWNERDEAD here,
    // so a stale owner id never counts as ours.
    int rc = pthread_mutex_trylock(&state_->lock);
    if (rc == EOWNERDEAD) {
      pthread_mutex_consistent(&state_->lock);
    } else if (rc != 0) {
      return WaitState::NotSignaled;
    }
    pid_t self = gettid();
    if (rc == 0 && OwnedBy(self)) {
      ++state_->count;
    } else {
      state_->owner.store(self, std::memory_order_relaxed);
      state_->count = 1;
    }
    segment_->Pin();
    return rc == EOWNERDEAD ? WaitState::Abandoned : WaitState::Signaled;
  }
  void UndoAcquire(WaitState) override { ReleaseOneLevel(); }

  BOOL Release() override {
    if (!OwnedBy(gettid()) || !ReleaseOneLevel()) return FailWithError(ERROR_NOT_OWNER);
    NotifyWaiters();
    return TRUE;
  }

private:
  // Callers pass gettid(), never a per-thread cache: a forked child's thread must not pass for its parent's.
  bool OwnedBy(pid_t thread) const { return state_->owner.load(std::memory_order_relaxed) == thread; }

  // Called by the owner only.
  bool ReleaseOneLevel() {
    if (--state_->count == 0) {
      state_->owner.store(0, std::memory_order_relaxed);
    }
    if (pthread_mutex_unlock(&state_->lock) != 0) {
      return false;  // the recorded owner died and its thread id is ours now
    }
    segment_->Unpin();
    return true;
  }

  std::shared_ptr<SharedSegment> segment_;
  SharedMutexState* state_;
};

HANDLE HandleForMutex(const SharedSegment::Opened& opened, bool creating, bool initialOwner) {
  return HandleForSegment(opened, creating, [&](const SharedSegment::Opened& o) {
    auto mutex = std::make_shared<SharedMutex>(o.segment);
    if (o.created && initialOwner) {
      mutex->TryAcquire();
    }
    return mutex;
  });
}

}  // namespace

HANDLE CreateMutex(BOOL initialOwner, std::string_view name) {
  if (name.empty()) {
    auto mutex = std::make_shared<LocalMutex>();
    if (initialOwner) {
      std::lock_guard lock(WaitLock());
      mutex->TryAcquire();
    }
    SetLastError(ERROR_SUCCESS);
    return AddHandle(mutex);
  }
  auto opened = SharedSegment::Create(name, SharedSegment::Kind::Mutex, 0, [](void* state) {
    auto* mutex = new (state) SharedMutexState{};
    InitRobustMutex(&mutex->lock, true);
  });
  return HandleForMutex(opened, true, initialOwner);
}

HANDLE OpenMutex(DWORD, BOOL, std::string_view name) {
  return HandleForMutex(SharedSegment::Open(name, SharedSegment::Kind::Mutex), false, false);
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto object = LookupHandleAs<MutexObject>(mutex);
  return object ? object->Release() : FALSE;
}

}  // namespace win
