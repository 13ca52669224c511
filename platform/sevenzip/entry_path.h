#pragma once

#include <string>
#include <vector>

namespace sevenzip {

// The components of an archive entry's path below the extraction folder ("\" and "/" both separate;
// "." and empty components drop out). False for an absolute, drive-letter, ".." or empty path.
bool ConfinedEntryPath(const std::string& entryPath, std::vector<std::string>& components);

}  // namespace sevenzip
