#include "win/mutex.h"

#include <algorithm>
#include <cerrno>
#include <memory>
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
// marks it owner-dead when the owning thread or process ends, which is Windows' abandonment.
class SharedMutex final : public MutexObject {
public:
  explicit SharedMutex(std::shared_ptr<SharedSegment> segment)
      : segment_(std::move(segment)), mutex_(static_cast<pthread_mutex_t*>(segment_->State())) {}

  bool IsPolled() const override { return true; }
  WaitState TryAcquire() override {
    int rc = pthread_mutex_trylock(mutex_);
    if (rc == EOWNERDEAD) {
      pthread_mutex_consistent(mutex_);
    } else if (rc != 0) {
      return WaitState::NotSignaled;
    }
    segment_->Pin();
    return rc == EOWNERDEAD ? WaitState::Abandoned : WaitState::Signaled;
  }
  void UndoAcquire(WaitState) override {
    pthread_mutex_unlock(mutex_);
    segment_->Unpin();
  }

  BOOL Release() override {
    if (pthread_mutex_unlock(mutex_) != 0) return FailWithError(ERROR_NOT_OWNER);
    segment_->Unpin();
    NotifyWaiters();
    return TRUE;
  }

private:
  std::shared_ptr<SharedSegment> segment_;
  pthread_mutex_t* mutex_;
};

static_assert(sizeof(pthread_mutex_t) <= SharedSegment::kStateSize);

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
    InitRobustMutex(static_cast<pthread_mutex_t*>(state), true);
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
