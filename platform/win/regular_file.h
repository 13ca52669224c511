#pragma once
// Whether a path names a regular file (links followed), as the module and program searches test their candidates.

#include <sys/stat.h>

#include <string>

namespace win {

inline bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace win
