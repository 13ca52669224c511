/*
 * Turns handles into objects, then tries to acquire them under one process-wide lock, sleeping
 * between tries until NotifyWaiters signals or time runs out. Objects changed inside the process
 * are waited for on the rtl clock; if any object is polled, the whole wait runs in real time in
 * short slices. Trying and going to sleep happen under the same lock, so a change made under it
 * cannot slip in between unnoticed.
 */
#include "win/wait.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <optional>
#include <vector>

#include "rtl/clock.h"
#include "win/kernel_object.h"
#include "win/message_queue.h"

namespace win {

namespace {

// How often a wait looks at objects that other processes change.
constexpr auto kPollSlice = std::chrono::milliseconds(2);

using Objects = std::vector<std::shared_ptr<KernelObject>>;

// Never destroyed: threads may end and release mutexes during static destruction.
std::condition_variable& WaitersSignal() {
  static auto* signal = new std::condition_variable;
  return *signal;
}

// The lowest index wins, and the search stops there so that no second object is acquired. Index 2
// gives WAIT_OBJECT_0 + 2.
std::optional<DWORD> TakeAny(const Objects& objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    WaitState state = objects[i]->TryAcquire();
    if (state == WaitState::Signaled) {
      return WAIT_OBJECT_0 + static_cast<DWORD>(i);
    }
    if (state == WaitState::Abandoned) {
      return WAIT_ABANDONED_0 + static_cast<DWORD>(i);
    }
  }
  return std::nullopt;
}

// All or nothing: at the first object that is not signaled, those already acquired are given back
// in reverse order, each with the state it returned. WaitLock must be held throughout, or others
// could see the half-done acquisition.
std::optional<DWORD> TakeAll(const Objects& objects) {
  std::vector<WaitState> taken;
  for (const auto& object : objects) {
    WaitState state = object->TryAcquire();
    if (state == WaitState::NotSignaled) {
      for (size_t j = taken.size(); j-- > 0;) {
        objects[j]->UndoAcquire(taken[j]);
      }
      return std::nullopt;
    }
    taken.push_back(state);
  }
  // An abandoned object counts as acquired, so all of them are held here; the result names the
  // first abandoned one.
  auto abandoned = std::find(taken.begin(), taken.end(), WaitState::Abandoned);
  if (abandoned != taken.end()) {
    return WAIT_ABANDONED_0 + static_cast<DWORD>(abandoned - taken.begin());
  }
  return WAIT_OBJECT_0;
}

// Waits in real time, looking again at least every poll slice.
void WaitPolling(std::unique_lock<std::mutex>& lock, DWORD milliseconds, const std::function<bool()>& ready) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!ready()) {
    auto slice = std::chrono::steady_clock::duration(kPollSlice);
    if (milliseconds != INFINITE) {
      auto left = deadline - std::chrono::steady_clock::now();
      if (left <= left.zero()) {
        return;
      }
      // Shortens the last slice to the time left: a 5 ms wait sleeps about 2, 2 and 1 ms.
      slice = std::min(slice, left);
    }
    WaitersSignal().wait_for(lock, slice);
  }
}

// The objects behind the handles, or nullopt with the error set.
std::optional<Objects> WaitableObjects(DWORD count, const HANDLE* handles, bool waitAll) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  Objects objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = LookupHandle(handles[i]);
    if (!object || !object->IsWaitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return std::nullopt;
    }
    // Compares objects, not handles, so two handles to one object are refused too. Waiting for any
    // one of them allows such duplicates.
    if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return std::nullopt;
    }
    // The shared pointer keeps the object alive for the whole wait, even if its handle is closed
    // meanwhile.
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

std::mutex& WaitLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

void NotifyWaiters() {
  // Wakes all waiters, since each waits for its own objects and must test them itself.
  WaitersSignal().notify_all();
  detail::WakeObjectWaiters();
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  auto objects = WaitableObjects(count, handles, waitAll);
  if (!objects) {
    return WAIT_FAILED;
  }
  // One polled object is enough, because another process can change it without any signal here.
  bool polled = std::any_of(objects->begin(), objects->end(), [](const auto& o) { return o->IsPolled(); });

  std::unique_lock lock(WaitLock());
  std::optional<DWORD> result;
  // Idempotent once it succeeded: a clock may ask again after the objects were taken.
  std::function<bool()> ready = [&] {
    if (!result) {
      result = waitAll ? TakeAll(*objects) : TakeAny(*objects);
    }
    return result.has_value();
  };
  // A zero timeout still makes one attempt, then returns without sleeping.
  if (ready() || milliseconds == 0) {
    return result.value_or(WAIT_TIMEOUT);
  }
  if (polled) {
    WaitPolling(lock, milliseconds, ready);
  } else {
    rtl::CurrentClock().WaitFor(lock, WaitersSignal(), milliseconds, ready);
  }
  return result.value_or(WAIT_TIMEOUT);
}

}  // namespace win
