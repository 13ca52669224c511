#pragma once
// Events. An unnamed event lives in this process; a named one is shared with every process of the user
// that opens the name (events, mutexes and file mappings share one namespace, as on Windows).

#include <string_view>

#include "win/types.h"

namespace win {

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

// A manual-reset event stays signaled until ResetEvent; an auto-reset one lets one wait through and resets.
// Opening an existing name returns it (its reset mode and state unchanged) with ERROR_ALREADY_EXISTS.
// Fails with 0: ERROR_INVALID_HANDLE when the name belongs to a mutex or mapping, ERROR_INVALID_NAME.
HANDLE CreateEvent(BOOL manualReset, BOOL initialState, std::string_view name = {});
// 0 with ERROR_FILE_NOT_FOUND when no event has that name. Access is not restricted.
HANDLE OpenEvent(DWORD desiredAccess, BOOL inheritHandle, std::string_view name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

}  // namespace win
