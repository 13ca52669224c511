#pragma once
// Ending the processes that run one program file. A process counts only when its executable is that
// very file (not another of the same name) and it belongs to this user; it is asked to end (SIGTERM)
// and killed when it has not ended within a second.

#include <string>
#include <sys/types.h>
#include <vector>

namespace ostrane {

// The ids of this user's processes, other than the own one, whose executable is the real file
// exeFile (after links are followed); none when it does not exist.
std::vector<pid_t> ProcessesRunningFile(const std::string& exeFile);

// Ends one process of this user; true when it is gone (or was never there).
bool EndProcessById(pid_t pid);

// Ends every process ProcessesRunningFile names; how many were ended.
int EndProcessesRunningFile(const std::string& exeFile);

}  // namespace ostrane
