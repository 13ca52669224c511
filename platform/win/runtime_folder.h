#pragma once
// Folders of the user's own for sockets and small state shared by the user's processes (named pipes,
// window hosts): $XDG_RUNTIME_DIR/m7-<leaf>, or /tmp/m7-<uid>/<leaf> without a runtime folder. Each is
// made mode 0700; one that exists but is not the user's alone is refused rather than used. The first use
// of a folder in a process removes the sockets killed processes left in it (win/dead_sockets.h).

#include <string>

#include "win/types.h"

namespace win {

constexpr const char* kPipeFolderLeaf = "pipes";
constexpr const char* kWindowFolderLeaf = "windows";

// ERROR_SUCCESS with the folder, or the error (ERROR_ACCESS_DENIED for an unsafe folder) with *folder the
// folder that failed (the leaf's or the one above it).
DWORD UserRuntimeFolder(const std::string& leaf, std::string* folder);

// Whether every runtime folder a process needs (pipes, window hosts) is usable, as a start-up asks before
// anything waits on them: ERROR_SUCCESS, or the first error with *refused the folder that failed.
DWORD CheckUserRuntimeFolders(std::string* refused);

}  // namespace win
