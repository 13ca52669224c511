#pragma once
// Where the running program lies, for the host's defaults (application folder, log file names).
// Read from /proc/self/exe until the platform's module functions (win/module.h) serve it.

#include <string>

namespace host {

// The real path of the program file; "" when the system does not tell.
std::string ProgramFile();
// Its folder, ending with '/' ("" when unknown).
std::string ProgramFolder();
// Its file name without extension ("m7host").
std::string ProgramName();

}  // namespace host
