/*
 * Maps handle numbers to shared kernel objects in one mutex-guarded table for the whole process.
 * Adding a handle raises the object's handle count and closing one lowers it, while a lookup hands
 * out a shared pointer that leaves the count alone. An object can therefore outlive its last
 * handle for as long as a caller still holds that pointer. Failures are reported through the
 * calling thread's last error.
 */
#include "win/kernel_object.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "win/last_error.h"

namespace win {

class HandleTable {
public:
  // Never destroyed: handles may still be closed from other static destructors.
  static HandleTable& Instance() {
    static auto* table = new HandleTable;
    return *table;
  }

  HANDLE Add(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(mutex_);
    // Stepping before use makes the first handle 4, so 0 is not given out first.
    next_ += kStep;
    ++object->handleCount_;
    entries_.emplace(next_, std::move(object));
    return next_;
  }

  std::shared_ptr<KernelObject> Find(HANDLE handle) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(handle);
    return it == entries_.end() ? nullptr : it->second;
  }

  // Removes a handle and tells the object when it was the last one.
  bool Close(HANDLE handle) {
    // Declared outside the locked block, so that the object is neither notified nor destroyed
    // while the table's mutex is held.
    std::shared_ptr<KernelObject> object;
    bool last = false;
    {
      std::lock_guard lock(mutex_);
      auto it = entries_.find(handle);
      if (it == entries_.end()) {
        return false;
      }
      object = std::move(it->second);
      entries_.erase(it);
      last = --object->handleCount_ == 0;
    }
    // The mutex is not recursive: an override that used the table from here would deadlock if the
    // lock were still held.
    if (last) {
      object->OnLastHandleClosed();
    }
    return true;
  }

private:
  static constexpr HANDLE kStep = 4;  // handle values are multiples of four, as on Windows
  std::mutex mutex_;
  HANDLE next_ = 0;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> entries_;
};

namespace {
constexpr HANDLE kCurrentProcessPseudoHandle = static_cast<HANDLE>(-1);
}

BOOL KernelObject::Read(void*, DWORD, DWORD*) {
  return FailWithError(ERROR_INVALID_HANDLE);
}

BOOL KernelObject::Write(const void*, DWORD, DWORD*) {
  return FailWithError(ERROR_INVALID_HANDLE);
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) { return HandleTable::Instance().Add(std::move(object)); }

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  auto object = HandleTable::Instance().Find(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
  }
  return object;
}

BOOL CloseHandle(HANDLE handle) {
  if (!HandleTable::Instance().Close(handle)) return FailWithError(ERROR_INVALID_HANDLE);
  return TRUE;
}

HANDLE GetCurrentProcess() { return kCurrentProcessPseudoHandle; }

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                     DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, DWORD options) {
  if (sourceProcess != kCurrentProcessPseudoHandle || targetProcess != kCurrentProcessPseudoHandle) {
    return FailWithError(ERROR_INVALID_HANDLE);
  }
  if (!target) return FailWithError(ERROR_INVALID_PARAMETER);
  auto object = LookupHandle(source);
  if (!object) {
    return FALSE;
  }
  *target = AddHandle(std::move(object));
  // The new handle is added first, so a sole source handle takes the count from 1 to 2 and back to
  // 1, and closing it does not trigger OnLastHandleClosed.
  if (options & DUPLICATE_CLOSE_SOURCE) {
    CloseHandle(source);
  }
  return TRUE;
}

}  // namespace win
