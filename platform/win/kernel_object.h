#pragma once
// Kernel objects and the process-wide handle table. A handle is one reference to an object; the object
// lives while a handle or a call in flight holds it. Each kind (events, mutexes, file mappings, pipe ends,
// processes) derives from KernelObject and overrides what applies to it: waiting, reading, writing.

#include <memory>

#include "win/last_error.h"
#include "win/types.h"

namespace win {

constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x1;
constexpr DWORD DUPLICATE_SAME_ACCESS = 0x2;

enum class WaitState { NotSignaled, Signaled, Abandoned };

class KernelObject {
public:
  KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  virtual ~KernelObject() = default;

  // Waiting. TryAcquire and UndoAcquire are called with WaitLock() (win/wait.h) held; an object whose
  // state changes in this process changes it under that lock and then calls NotifyWaiters().
  virtual bool IsWaitable() const { return false; }
  // True when the state lives outside this process, so that waiters must poll it.
  virtual bool IsPolled() const { return false; }
  // Takes the signal when it is there: resets an auto-reset event, makes the calling thread own a mutex.
  virtual WaitState TryAcquire() { return WaitState::NotSignaled; }
  // Gives back what TryAcquire took, when a wait for all objects could not take the others.
  virtual void UndoAcquire(WaitState /*taken*/) {}

  // Reading and writing; kinds that do not support them fail with ERROR_INVALID_HANDLE.
  virtual BOOL Read(void* buffer, DWORD size, DWORD* read);
  virtual BOOL Write(const void* buffer, DWORD size, DWORD* written);

protected:
  // Called once, when the last handle is closed. Calls in flight may still hold the object; wake them here.
  virtual void OnLastHandleClosed() {}

private:
  friend class HandleTable;
  int handleCount_ = 0;  // guarded by the handle table
};

// Enters an object in the table and returns its new handle (never 0 nor INVALID_HANDLE_VALUE; handle values
// are not reused, so a stale handle stays invalid).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or nullptr with ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

// The object behind a handle if it is of kind T, or nullptr with ERROR_INVALID_HANDLE.
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
  }
  return object;
}

BOOL CloseHandle(HANDLE handle);

// The pseudo handle of the calling process (only meaningful to DuplicateHandle here).
HANDLE GetCurrentProcess();
// Duplicates a handle within the calling process: both process handles must be GetCurrentProcess().
// The new handle has the source's access.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                     DWORD desiredAccess, BOOL inheritHandle, DWORD options);

}  // namespace win
