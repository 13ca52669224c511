#pragma once
// Ordinary files behind handles: CreateFile on a name that is not a pipe's opens or creates the file
// (the path goes through ResolvePath), ReadFile and WriteFile move its bytes, CloseHandle closes it.
// Share modes are accepted but not enforced: this platform's files have no share locks.

#include <string_view>

#include "win/types.h"

namespace win {

// INVALID_HANDLE_VALUE on failure: ERROR_INVALID_PARAMETER for an unknown disposition or access,
// ERROR_ACCESS_DENIED for a folder, else the error of the system's refusal (ERROR_FILE_NOT_FOUND ...).
// A file it creates is readable by the user only.
HANDLE OpenDiskFile(std::string_view name, DWORD desiredAccess, DWORD creationDisposition);

}  // namespace win
