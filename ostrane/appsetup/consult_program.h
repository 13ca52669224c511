#pragma once
// The online-consultation program Tolmane, started outside the client: its start parameters go into
// "Ombreth\params.dat" under the host's folder (0600, replaced whole by rename), running copies of it are
// ended, and it is started as a program (no shell, no arguments). Only a regular file in the host's own
// folder is started.

#include <string>

namespace ostrane {

inline constexpr char kConsultProgram[] = "Tolmane.exe";

// False when the file could not be written.
bool WriteConsultParams(const std::string& hostFolder, const std::string& params);

// Ends the program's running copies and starts it anew; false when it is no regular file there or did
// not start.
bool StartConsultProgram(const std::string& hostFolder);

}  // namespace ostrane
