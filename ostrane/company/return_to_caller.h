#pragma once
// Area 51's hand-back: when the other client edition started this one, the registration flow's first
// page offers a button that starts the caller again and ends this process.

#include <string>

namespace ostrane {

// Not in the merged installation, only in areas starting with "51", and only when
// "SetupVORIN\AppUrls.json" is beside the host or the run mode of "Help\runmodeBySelType.ini" is 1
// (read once per process: the file's [run] mode is then reset to 0 and time set to now, yyyymmddhhnnss).
bool CanReturnToCaller();
// Starts the caller ([run] caller of the ini file when AppUrls.json is missing, else "Orlisk_SB.exe"
// beside the host) when it is an existing regular file, as a program with its own folder as working
// folder, tells the host, and ends this process with exit code -1. Nothing when there is no such file.
void ReturnToCaller();

// Tests: the run mode is read again at the next call.
void ForgetRunMode();

}  // namespace ostrane
