#pragma once
// The Windows folder as the system names it: "C:\Windows". Paths built from it go through ResolvePath
// (path.h), which puts the drive under DriveRoot().

#include <string>

namespace win {

std::string GetWindowsDirectory();

}  // namespace win
