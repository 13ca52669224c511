#pragma once
// The child process's side helpers of the channel: finding a running child by path and id, ending one,
// and the pipe name a child reads from its parameters.

#include <cstdint>
#include <string>
#include <vector>

namespace carravel {

// Whether a process started from the program file (real path) with exactly this id runs, the current
// process excepted.
bool FindSubProcess(const std::string& programFile, int32_t processId);
// Ends the process (exit code -1), but only while it is still the one started from that program file:
// an id may have been given to another process meanwhile. Whether it was ended.
bool KillSubProcess(const std::string& programFile, int32_t processId);
// The same on a short thread of its own.
void StartKillProcThread(const std::string& programFile, int32_t processId);

// The "pid" value of the parameters: each parameter is a list of key=value pairs separated by ";", keys
// without regard to case, the first non-empty value wins; "&eq%" and "&lim%" stand for "=" and ";".
std::string PipeNameFromParams(const std::vector<std::string>& params);
// The same of the program's own parameters.
std::string PipeNameFromParams();

}  // namespace carravel
