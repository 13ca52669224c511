#pragma once
// A copy of a file under a name that does not exist yet: an existing target is never replaced.

#include <string>

namespace common {

// False, and the target untouched, when it exists already; raises when the source cannot be read, and
// rtl::EFileWriteError naming the target when it cannot be written.
bool CopyToNewFile(const std::string& source, const std::string& target);

}  // namespace common
