#pragma once
// Whether a file or folder in a common place (/dev/shm, /tmp) may be used: it must be the user's own and
// closed to everyone else, or another local user could read or plant what the user's processes share.

#include <sys/stat.h>

#include <string>

namespace win {

// Owned by the effective user, with no permission for the group or others.
bool IsPrivateToUser(const struct stat& info);

// Says on the debugger's output that the object at path was refused, with its owner and mode.
void ReportRefusedObject(const std::string& path, const struct stat& info);

}  // namespace win
