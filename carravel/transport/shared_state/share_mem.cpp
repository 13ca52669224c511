/*
 * Wraps one named file mapping together with a named mutex and a named event. The constructor
 * makes the mutex and the event, so Lock works before Open, while Memory stays null until Open has
 * mapped the block. Open and Close do not take the mutex; callers put Lock and Unlock around their
 * own use of the bytes.
 */
#include "carravel/transport/shared_state/share_mem.h"

#include <cstring>

#include "win/error_message.h"
#include "win/event.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/mutex.h"
#include "win/wait.h"

namespace carravel {

TShareMem::TShareMem(std::string blockName, bool manualResetEvent) : name_(std::move(blockName)) {
  mutex_ = win::CreateMutex(win::FALSE, "LOCK_" + name_);
  event_ = win::CreateEvent(manualResetEvent ? win::TRUE : win::FALSE, win::FALSE, "EVT_" + name_);
}

TShareMem::~TShareMem() {
  Unlock();
  Close();
  if (mutex_ != 0) win::CloseHandle(mutex_);
  if (event_ != 0) win::CloseHandle(event_);
}

void TShareMem::Fail(const std::string& status, int step) {
  // The error code is read first, because the calls that build the text could change it.
  const win::DWORD error = win::GetLastError();
  lastError_ = status + "共享内存错误" + std::to_string(step) + "[" + std::to_string(error) + "]：" +
               win::SysErrorMessage(error);
}

bool TShareMem::Open() {
  lastError_.clear();
  if (view_ != nullptr) return true;
  std::string status = "打开";
  mapping_ = win::OpenFileMapping(win::FILE_MAP_ALL_ACCESS, win::FALSE, name_);
  created_ = false;
  if (mapping_ == 0) {
    // From here a failure is worded as one of creating; a block that was found but cannot be
    // mapped is reported with "打开" and step 2.
    status = "创建";
    mapping_ = win::CreateFileMapping(win::INVALID_HANDLE_VALUE, win::PAGE_READWRITE, 0, kSize, name_);
    created_ = mapping_ != 0;
  }
  if (mapping_ == 0) {
    Fail(status, 1);
    return false;
  }
  view_ = static_cast<uint8_t*>(win::MapViewOfFile(mapping_, win::FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (view_ == nullptr) {
    // Fail comes before CloseHandle, which could overwrite the error of the mapping call.
    Fail(status, 2);
    win::CloseHandle(mapping_);
    mapping_ = 0;
    return false;
  }
  if (created_) std::memset(view_, 0, kSize);
  lastError_.clear();
  return true;
}

bool TShareMem::Lock(uint32_t milliseconds) {
  const win::DWORD result = win::WaitForSingleObject(mutex_, milliseconds);
  // An abandoned mutex is ours now; hand it back so that the failure does not keep other processes out.
  if (result == win::WAIT_ABANDONED_0) win::ReleaseMutex(mutex_);
  return result == win::WAIT_OBJECT_0;
}

void TShareMem::Unlock() {
  if (mutex_ != 0) win::ReleaseMutex(mutex_);
}

void TShareMem::Close() {
  if (view_ != nullptr) win::UnmapViewOfFile(view_);
  view_ = nullptr;
  if (mapping_ != 0) win::CloseHandle(mapping_);
  mapping_ = 0;
}

}  // namespace carravel
