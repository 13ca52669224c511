#pragma once
// The shell: "open" a document, a folder or a URL, or start a program.
//
// A file that is an executable program (found as CreateProcess finds it: "Brannoch.exe" is "brannoch")
// opened with the verb "open" (or none) or "runas" is started as a process, with parameters appended to
// its command line as written (Windows quoting) and directory as its working folder. Everything else —
// a document, a folder, a URL ("https:", "mailto:", any scheme of two letters or more), another verb —
// goes to the shell opener with the file resolved to its real path.
//
// The default opener hands "open", "explore" and "edit" to xdg-open when it is on PATH. Without xdg-open,
// or for other verbs ("print"), it writes one line to stderr and reports success, as a desktop without
// an application for the file would leave the system going on. Tests install a recorder.

#include <functional>
#include <string>

#include "win/types.h"

namespace win {

struct ShellRequest {
  HWND window = 0;
  std::string verb;        // "open" when none was given
  std::string target;      // the URL as given, or the real path of the file or folder
  std::string parameters;
  std::string directory;   // real path; "" when none was given
  int show = 0;
};

// Returns whether the request was carried out.
using ShellOpener = std::function<bool(const ShellRequest&)>;
// An empty function restores the default opener.
void SetShellOpener(ShellOpener opener);

// Results of ShellExecute: greater than 32 on success, otherwise one of these.
constexpr HINSTANCE SE_ERR_FNF = 2;            // no such file
constexpr HINSTANCE SE_ERR_PNF = 3;            // no such folder
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;
constexpr HINSTANCE SE_ERR_OOM = 8;
constexpr HINSTANCE SE_ERR_BAD_FORMAT = 11;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;       // the opener could not handle it

HINSTANCE ShellExecute(HWND window, const std::string& verb, const std::string& file, const std::string& parameters,
                       const std::string& directory, int show);

constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x00000040;

struct SHELLEXECUTEINFO {
  DWORD fMask = 0;
  HWND hwnd = 0;
  std::string lpVerb;
  std::string lpFile;
  std::string lpParameters;
  std::string lpDirectory;
  int nShow = 0;
  HINSTANCE hInstApp = 0;  // out: the ShellExecute result
  HANDLE hProcess = 0;     // out, with SEE_MASK_NOCLOSEPROCESS: the started program (process.h); 0 when
                           // the opener handled the request
};

// FALSE with GetLastError (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_BAD_EXE_FORMAT, ERROR_NO_ASSOCIATION) on failure.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* info);

// Starts the program of a command line; greater than 31 on success, else 0, ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND or ERROR_BAD_EXE_FORMAT (or another error code below 32).
UINT WinExec(const std::string& commandLine, UINT show);

}  // namespace win
