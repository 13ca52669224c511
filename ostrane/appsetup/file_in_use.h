#pragma once
// Whether another process holds a file, and making it free. Linux has no share modes and no way to close
// another process's handles: a file is in use while a process of this user has it open or mapped (a
// loaded library, a running program), and releasing it ends the holders that run from the given
// installation folders, nothing else.

#include <string>
#include <vector>

namespace ostrane {

// False for a missing file.
bool IsFileInUse(const std::string& fileName);

// True when the file is not in use at once, or after the holders running from a program file below one
// of installFolders were ended (end_process.h); false while it is still held.
bool ReleaseFile(const std::string& fileName, const std::vector<std::string>& installFolders);

}  // namespace ostrane
