#pragma once
// The one place where paths written Windows-style become real paths, and the file-name helpers of the
// original. Every helper accepts '\' and '/' alike.
//
// ResolvePath(path) turns what the system writes into a path of this machine:
//   - "AppComs\Task\Task.xml", ".\x", "..\x": relative to the application folder (not the current
//     directory: a Windows program runs in its own folder, here the host may be started from anywhere);
//   - "C:\Program Files\Maker\x.ini": the part after the drive goes under DriveRoot() + "c/", so the
//     result is "<DriveRoot>/c/Program Files/Maker/x.ini"; the drive root is the folder "drives/" of the
//     application folder unless set otherwise;
//   - "/usr/share/x": kept as a POSIX path.
// "." and ".." are folded lexically, as Windows does. Each component that exists on disk under another
// letter case is found as Windows would find it (an exact match wins; among several case-variants the
// first in byte order). From the first missing component on, the rest is kept as written, so the result
// also names a file still to be created. A trailing delimiter is kept. UNC paths ("\\server\share") are
// not supported: they read as POSIX "/server/share".

#include <string>

#include "win/types.h"

namespace win {

// The full path of the running program's file.
std::string RunningProgramPath();

// The folder of the running program (ends with '/'), or the one set by SetApplicationFolder.
std::string ApplicationFolder();
void SetApplicationFolder(const std::string& folder);  // "" restores the program's folder

// Where drive letters lead (ends with '/'): DriveRoot() + "c/" stands for "C:\".
std::string DriveRoot();
void SetDriveRoot(const std::string& folder);  // "" restores ApplicationFolder() + "drives/"

// An empty path gives "".
std::string ResolvePath(const std::string& path);
// As ResolvePath, with relative paths taken from baseFolder (a real path) instead.
std::string ResolvePathFrom(const std::string& path, const std::string& baseFolder);

// --- File names (pure text, nothing is looked up) ---

bool IsPathDelimiter(char c);  // '\' or '/'
// Adds a delimiter unless there is one: '\' for a path written with '\' only, '/' otherwise.
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
// Up to and including the last delimiter (or the drive colon of "C:x"): "C:\a\b.txt" -> "C:\a\".
std::string ExtractFilePath(const std::string& fileName);
// ExtractFilePath without its trailing delimiter (a drive root "C:\" keeps it).
std::string ExtractFileDir(const std::string& fileName);
std::string ExtractFileName(const std::string& fileName);
// From the last '.' of the file name on: "a\b.tar.gz" -> ".gz"; "" when the name has no '.'.
std::string ExtractFileExt(const std::string& fileName);
// Replaces (or adds) the extension; extension includes its '.': ChangeFileExt("a\b.txt", ".bak").
std::string ChangeFileExt(const std::string& fileName, const std::string& extension);
// A full real path; unlike ResolvePath a relative name is taken from the current directory, as the
// original's ExpandFileName does.
std::string ExpandFileName(const std::string& fileName);

// --- Files and folders (paths go through ResolvePath) ---

bool FileExists(const std::string& fileName);        // an existing file that is not a folder
bool DirectoryExists(const std::string& directory);
// Creates the folder and every missing parent, each mode 0700 (existing ones are left as they are); true
// when it exists afterwards.
bool ForceDirectories(const std::string& directory);
// FALSE with GetLastError: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (also for a folder).
BOOL DeleteFile(const std::string& fileName);

// The user's temporary folder (ends with '/'): $TMPDIR (or /tmp) + "m7-<uid>/", created readable by
// the user only. If that name is taken by something not owned by the user or open to others, a fresh
// private folder is made for this process instead. SetTempPath overrides it ("" restores the default).
std::string GetTempPath();
void SetTempPath(const std::string& folder);
// Creates a new empty file "<folder><prefix>XXXXXX.tmp" and returns its real path; "" with
// GetLastError on failure. An empty folder means GetTempPath().
std::string GetTempFileName(const std::string& folder, const std::string& prefix);

}  // namespace win
