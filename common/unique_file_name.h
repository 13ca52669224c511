#pragma once
// A file name that is not taken yet, for exports that must not overwrite an earlier one.

#include <string>

namespace common {

// The path itself when no such file exists; otherwise "name(1).ext", "name(2).ext" ... in the same
// folder, the first that does not exist. Paths may be written Windows-style; the result keeps the
// caller's spelling.
std::string UniqueFileName(const std::string& path);

}  // namespace common
