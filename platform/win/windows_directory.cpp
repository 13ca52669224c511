#include "win/windows_directory.h"

namespace win {

std::string GetWindowsDirectory() { return "C:\\Windows"; }

}  // namespace win
