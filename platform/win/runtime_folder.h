#pragma once
// Folders of the user's own for sockets and small state shared by the user's processes (named pipes,
// window hosts): $XDG_RUNTIME_DIR/m7-<leaf>, or /tmp/m7-<uid>/<leaf> without a runtime folder. Each is
// made mode 0700; one that exists but is not the user's alone is refused rather than used. The first use
// of a folder in a process removes the sockets killed processes left in it (win/dead_sockets.h).

#include <string>

#include "win/types.h"

namespace win {

// ERROR_SUCCESS with the folder, or the error (ERROR_ACCESS_DENIED for an unsafe folder).
DWORD UserRuntimeFolder(const std::string& leaf, std::string* folder);

}  // namespace win
