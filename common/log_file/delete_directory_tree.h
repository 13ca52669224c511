#pragma once
// Removing a folder with everything in it, as far as it goes.

#include <string>

namespace common {

// Deletes every file in the folder and its sub-folders, then the folders themselves; the application
// handles its pending messages once after each folder's listing. A symbolic link is removed as a link:
// what it points to is never touched. Errors are ignored: a file that cannot be deleted stays, and so do
// the folders above it. An empty text or a missing folder does nothing.
void DeleteDirectoryTree(const std::string& folder);

}  // namespace common
