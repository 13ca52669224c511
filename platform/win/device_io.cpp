/*
 * Refuses each control request without looking at its arguments, clearing the byte count so that
 * no stale value is read.
 */
#include "win/device_io.h"

#include "win/last_error.h"

namespace win {

BOOL DeviceIoControl(HANDLE, DWORD, const void*, DWORD, void*, DWORD, DWORD* bytesReturned, void*) {
  if (bytesReturned != nullptr) *bytesReturned = 0;
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

}  // namespace win
