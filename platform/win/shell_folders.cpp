/*
 * Builds fixed Windows-style folder paths, filling in the current user's name for the personal
 * desktop.
 */
#include "win/shell_folders.h"

#include <pwd.h>
#include <unistd.h>

namespace win {

namespace {

// A user id without a password entry, as in some containers, yields its number instead.
std::string UserName() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : std::to_string(getuid());
}

}  // namespace

std::string GetCommonProgramsFolder() { return "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\"; }

std::string GetDesktopFolder() { return "C:\\Users\\" + UserName() + "\\Desktop\\"; }

std::string GetCommonDesktopFolder() { return "C:\\Users\\Public\\Desktop\\"; }

}  // namespace win
