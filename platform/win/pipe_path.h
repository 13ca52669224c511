#pragma once
// Where named pipes live. Each pipe is a Unix socket in a folder of the user's own, mode 0700:
// $XDG_RUNTIME_DIR/m7-pipes, or /tmp/m7-<uid>/pipes without a runtime folder. A folder that exists but is
// not the user's alone is refused rather than used.

#include <sys/un.h>

#include <string>
#include <string_view>

#include "win/types.h"

namespace win {

// Whether the name has the form "\\.\pipe\<name>" (ASCII case ignored).
bool IsPipeName(std::string_view name);

// The socket file for a pipe name "\\.\pipe\<name>" (matched without regard to ASCII case, as on Windows),
// creating the folder if needed. Returns ERROR_SUCCESS, ERROR_INVALID_NAME, or ERROR_ACCESS_DENIED for an
// unsafe folder.
DWORD PipeSocketPath(std::string_view pipeName, std::string* path);

// The socket address of a path that PipeSocketPath returned.
sockaddr_un PipeSocketAddress(const std::string& path);

}  // namespace win
