#pragma once
// Processes: starting programs named Windows-style, waiting for them, their exit codes, ending them,
// listing the processes of the machine, and the program's own arguments.
//
// A program name goes through ResolvePath (relative to the application folder); when no such file
// exists, "Brannoch.exe" is taken as "brannoch" in the same folder, and a name without a folder is also
// looked for on PATH. The command line follows the Windows quoting rules (command_line.h); when it is
// empty the program name alone is argv[0]. The child inherits the environment and the standard streams.
//
// Process handles are kernel-object handles (kernel_object.h): a process is signalled when it ends, so
// WaitForSingleObject and WaitForMultipleObjects (wait.h) wait for it, on the current clock, alongside
// events and mutexes; CloseHandle closes the handle. A child is collected when it ends even if all its
// handles were closed. Needs Linux 5.4 or later (pidfd). Wrong or closed handles, and handles of other
// kinds, fail with ERROR_INVALID_HANDLE. Thread-safe.

#include <string>
#include <vector>

#include "win/types.h"

namespace win {

constexpr DWORD STILL_ACTIVE = 259;

struct PROCESS_INFORMATION {
  HANDLE hProcess = 0;
  HANDLE hThread = 0;  // a second handle to the process (its main thread ends with it)
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;  // the main thread's id, equal to the process id on Linux
};

// applicationName may be empty (then the first word of commandLine names the program); currentDirectory
// empty means this process's current directory. FALSE with GetLastError: ERROR_FILE_NOT_FOUND (no such
// program), ERROR_ACCESS_DENIED (not executable), ERROR_BAD_EXE_FORMAT, ERROR_DIRECTORY (no such
// folder), ERROR_INVALID_PARAMETER.
BOOL CreateProcess(const std::string& applicationName, const std::string& commandLine,
                   const std::string& currentDirectory, PROCESS_INFORMATION* info);
// As above, the child getting the "NAME=value" entries of environment in place of this process's.
BOOL CreateProcess(const std::string& applicationName, const std::string& commandLine,
                   const std::string& currentDirectory, const std::vector<std::string>& environment,
                   PROCESS_INFORMATION* info);
// This process's environment as "NAME=value" entries.
std::vector<std::string> GetEnvironmentStrings();
// The real path of the program a Windows-style name stands for, as CreateProcess finds it; "" if none.
std::string FindProgramFile(const std::string& name);

// A handle to a running process (or to an ended child whose record a handle still keeps); 0 with
// ERROR_INVALID_PARAMETER when there is no such process.
HANDLE OpenProcess(DWORD processId);
// STILL_ACTIVE while running. For an ended process that this process did not start (and did not
// terminate), Linux keeps no exit code: FALSE with ERROR_NOT_SUPPORTED.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
// Kills the process; its exit code becomes exitCode. FALSE with ERROR_ACCESS_DENIED when it has
// already ended or may not be signalled.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD GetProcessId(HANDLE process);  // 0 with ERROR_INVALID_HANDLE

struct ProcessEntry {
  DWORD pid = 0;
  DWORD parentPid = 0;
  std::string exePath;  // "" when not readable (another user's process, a kernel thread)
  std::string exeName;  // the file name of exePath, else the kernel's short name of the process
};
// The processes of the machine, read from /proc. Compare names with IsProgramName (binary_name.h).
std::vector<ProcessEntry> ListProcesses();

// The program's own arguments. ParamStr(0) is the full path of the program (as in the original, not
// argv[0]); an index past ParamCount() gives "".
int ParamCount();
std::string ParamStr(int index);

}  // namespace win
