#pragma once
// Mutexes, owned by a thread and recursive, as on Windows. An unnamed mutex lives in this process; a named
// one is shared with every process of the user that opens the name. When the owning thread ends (or its
// process dies) without releasing it, the next wait takes it over and returns WAIT_ABANDONED_0.

#include <string_view>

#include "win/types.h"

namespace win {

constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// initialOwner makes the calling thread own a mutex that is created here; for an existing name it is
// ignored and the call returns the mutex with ERROR_ALREADY_EXISTS. Fails with 0: ERROR_INVALID_HANDLE when
// the name belongs to an event or mapping, ERROR_INVALID_NAME.
HANDLE CreateMutex(BOOL initialOwner, std::string_view name = {});
// 0 with ERROR_FILE_NOT_FOUND when no mutex has that name. Access is not restricted.
HANDLE OpenMutex(DWORD desiredAccess, BOOL inheritHandle, std::string_view name);
// Undoes one acquisition; FALSE with ERROR_NOT_OWNER when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE mutex);

}  // namespace win
