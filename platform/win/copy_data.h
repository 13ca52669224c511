#pragma once
// The payload of WM_COPYDATA. When the message is sent to a window of another thread, the receiver gets
// its own copy of the cbData bytes, valid until its window procedure returns.

#include "win/types.h"

namespace win {

struct COPYDATASTRUCT {
  uintptr_t dwData = 0;    // a value for the receiver, not copied memory
  DWORD cbData = 0;        // bytes at lpData
  void* lpData = nullptr;
};

}  // namespace win
