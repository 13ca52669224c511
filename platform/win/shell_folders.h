#pragma once
// The shell's folders as the system writes them (on drive C:, so ResolvePath puts them under DriveRoot()),
// each ending with "\".

#include <string>

namespace win {

// The program groups of all users: "C:\ProgramData\Microsoft\Windows\Start Menu\Programs\".
std::string GetCommonProgramsFolder();
// The current user's desktop: "C:\Users\<user>\Desktop\".
std::string GetDesktopFolder();
// The desktop of all users: "C:\Users\Public\Desktop\".
std::string GetCommonDesktopFolder();

}  // namespace win
