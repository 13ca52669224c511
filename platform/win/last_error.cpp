/*
 * Keeps one error code per thread, so threads do not overwrite each other's.
 */
#include "win/last_error.h"

namespace win {

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

}  // namespace win
