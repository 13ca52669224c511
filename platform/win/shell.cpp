/*
 * Sorts a request into a program to start, or a URL, file or folder to hand to an opener.
 * ShellExecute and ShellExecuteEx both run Execute, which returns a value above 32 on success or
 * an SE_ERR code; ShellExecuteEx translates that code back into a last error. WinExec skips the
 * sorting and starts its command line directly. The one shared state is the installed opener,
 * guarded by a mutex and consulted by Open, with DefaultOpener in its place when none is set.
 */
#include "win/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "rtl/strings.h"
#include "win/command_line.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/process.h"

namespace win {

namespace {

// Callers test for more than 32 here and more than 31 for WinExec, so both values count as
// success.
constexpr HINSTANCE kShellSuccess = 42;
constexpr UINT kWinExecSuccess = 33;

// Starts a program; its handle goes to *process when wanted, otherwise it runs on unobserved.
bool Start(const std::string& program, const std::string& commandLine, const std::string& folder, HANDLE* process) {
  PROCESS_INFORMATION info;
  if (!CreateProcess(program, commandLine, folder, &info)) return false;
  // The thread handle is of no use to any caller here; left open it would leak with each start.
  CloseHandle(info.hThread);
  if (process != nullptr) {
    *process = info.hProcess;
  } else {
    CloseHandle(info.hProcess);
  }
  return true;
}

bool DefaultOpener(const ShellRequest& request) {
  const bool opens = rtl::SameText(request.verb, "open") || rtl::SameText(request.verb, "explore") ||
                     rtl::SameText(request.verb, "edit");
  const std::string opener = opens ? FindProgramFile("xdg-open") : std::string();
  if (!opener.empty()) return Start(opener, ArgsToCommandLine({"xdg-open", request.target}), request.directory, nullptr);
  std::fprintf(stderr, "ShellExecute: nothing to %s \"%s\" with; ignored\n", request.verb.c_str(),
               request.target.c_str());
  return true;
}

std::mutex openerMutex;
ShellOpener currentOpener;  // guarded by openerMutex; empty = DefaultOpener

bool Open(const ShellRequest& request) {
  ShellOpener opener;
  {
    // The opener is copied under the lock and called outside it, so it may run long or call
    // SetShellOpener without a deadlock.
    std::lock_guard lock(openerMutex);
    opener = currentOpener;
  }
  return opener ? opener(request) : DefaultOpener(request);
}

// "https://...", "mailto:..."; a drive letter ("C:\") is one letter and no scheme.
bool IsUrl(const std::string& file) {
  const size_t colon = file.find(':');
  // "mailto:x" has its colon at 6 and passes; "C:\a" has it at 1 and does not. A digit, "+", "-"
  // or "." is accepted only after the first character.
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = file[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
    if (!letter && !other) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // The file type matters because folders usually carry the execute bit too.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

HINSTANCE ShellErrorFrom(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
    case ERROR_BAD_EXE_FORMAT: return SE_ERR_BAD_FORMAT;
    case ERROR_NOT_ENOUGH_MEMORY: return SE_ERR_OOM;
    default: return SE_ERR_NOASSOC;
  }
}

// Not an exact inverse of ShellErrorFrom: ERROR_DIRECTORY comes back as ERROR_PATH_NOT_FOUND, and
// errors without a code of their own as ERROR_NO_ASSOCIATION.
DWORD ErrorFromShell(HINSTANCE result) {
  switch (result) {
    case SE_ERR_FNF: return ERROR_FILE_NOT_FOUND;
    case SE_ERR_PNF: return ERROR_PATH_NOT_FOUND;
    case SE_ERR_ACCESSDENIED: return ERROR_ACCESS_DENIED;
    case SE_ERR_BAD_FORMAT: return ERROR_BAD_EXE_FORMAT;
    case SE_ERR_OOM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_NO_ASSOCIATION;
  }
}

HINSTANCE StartProgram(const std::string& program, const ShellRequest& request, HANDLE* process) {
  std::string commandLine = QuoteCommandLineArg(program);
  // The parameters are appended unquoted because they may hold several arguments with quoting of
  // their own.
  if (!request.parameters.empty()) commandLine += " " + request.parameters;
  return Start(program, commandLine, request.directory, process) ? kShellSuccess : ShellErrorFrom(GetLastError());
}

// process, when given, receives the handle of a started program.
HINSTANCE Execute(ShellRequest request, const std::string& file, HANDLE* process) {
  if (request.verb.empty()) request.verb = "open";
  // Checked first, as the folder and file checks below do not apply to a URL.
  if (IsUrl(file)) {
    request.target = file;
    return Open(request) ? kShellSuccess : SE_ERR_NOASSOC;
  }
  if (file.empty()) return SE_ERR_FNF;
  if (!request.directory.empty()) {
    request.directory = ResolvePath(request.directory);
    if (!DirectoryExists(request.directory)) return SE_ERR_PNF;
  }
  // Other verbs skip the program search, so "edit" on an executable script goes to the opener. So
  // does a file found but not executable, provided it exists.
  const bool runs = rtl::SameText(request.verb, "open") || rtl::SameText(request.verb, "runas");
  const std::string program = runs ? FindProgramFile(file) : std::string();
  if (!program.empty() && IsExecutableFile(program)) return StartProgram(program, request, process);
  request.target = ResolvePath(file);
  if (!Exists(request.target)) return SE_ERR_FNF;
  return Open(request) ? kShellSuccess : SE_ERR_NOASSOC;
}

}  // namespace

void SetShellOpener(ShellOpener opener) {
  std::lock_guard lock(openerMutex);
  currentOpener = std::move(opener);
}

HINSTANCE ShellExecute(HWND window, const std::string& verb, const std::string& file, const std::string& parameters,
                       const std::string& directory, int show) {
  return Execute(ShellRequest{window, verb, "", parameters, directory, show}, file, nullptr);
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Cleared first, so it stays 0 when the start fails or the opener takes the request.
  info->hProcess = 0;
  const bool keepProcess = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  info->hInstApp = Execute(ShellRequest{info->hwnd, info->lpVerb, "", info->lpParameters, info->lpDirectory, info->nShow},
                           info->lpFile, keepProcess ? &info->hProcess : nullptr);
  if (info->hInstApp > 32) return 1;
  SetLastError(ErrorFromShell(info->hInstApp));
  return 0;
}

UINT WinExec(const std::string& commandLine, UINT show) {
  if (Start("", commandLine, "", nullptr)) return kWinExecSuccess;
  const DWORD error = GetLastError();
  // Codes of 32 and above would read as success, so they become 0: ERROR_BAD_EXE_FORMAT (11) is
  // returned, ERROR_NO_ASSOCIATION (1155) is not.
  return error < 32 ? error : 0;
}

}  // namespace win
