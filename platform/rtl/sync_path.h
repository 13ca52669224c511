#pragma once
// Flushing a file or a folder entry to disk, for writes that report success only once they are stored.

#include <string>

namespace rtl {

// The folder holding the path ("." for a bare name).
std::string FolderOf(const std::string& path);
// fsync of the file or folder opened with the flags; EFileWriteError naming the path when it fails.
void SyncPath(const std::string& path, int flags);

}  // namespace rtl
