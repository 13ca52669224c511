/*
 * Turns a Windows-style path into a real one by choosing a root folder and the rest of the path,
 * folding that rest into components, and walking them down from the root with a disk lookup for
 * letter case. The application folder and the drive root are process-wide settings behind one
 * mutex, stored absolute with a closing slash so that names can be appended directly. Letter case
 * is looked up at every call, so the same path can resolve differently once files appear or go.
 */
#include "win/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <vector>

#include "rtl/strings.h"

namespace win {

namespace {

std::mutex foldersMutex;
std::string applicationFolder;  // guarded by foldersMutex; "" = the program's folder
std::string driveRoot;          // guarded by foldersMutex; "" = under the application folder

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

std::string ProgramFolder() {
  const std::string exe = RunningProgramPath();
  return exe.empty() ? WithSlash(CurrentDirectory()) : exe.substr(0, exe.rfind('/') + 1);
}

// A folder given by a caller, made absolute (from the current directory) with forward slashes.
std::string AbsoluteFolder(const std::string& folder) {
  std::string result = folder;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  if (result.empty() || result[0] != '/') result = WithSlash(CurrentDirectory()) + result;
  return WithSlash(result);
}

// lstat does not follow links, so a symbolic link with a missing target still counts as an entry.
bool EntryExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder named like name, ignoring case; "" when there is none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    // readdir promises no order; keeping the smallest match makes the choice between "Data" and
    // "data" repeatable, here "Data".
    if (rtl::SameText(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (IsPathDelimiter(c)) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// Folds "." and ".." (never above the root) and drops empty components.
std::vector<std::string> Normalize(const std::vector<std::string>& parts) {
  std::vector<std::string> result;
  for (const std::string& part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root there is nothing to pop, so "a/../../b" gives just "b".
      if (!result.empty()) result.pop_back();
      continue;
    }
    result.push_back(part);
  }
  return result;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "c:x" is not taken as a drive path: after the colon comes a delimiter or nothing at all.
bool StartsWithDrive(const std::string& path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':' &&
         (path.size() == 2 || IsPathDelimiter(path[2]));
}

// Splits path into the real folder it starts from and the part below it; ".." never leaves that folder,
// so a drive path stays on its drive.
std::pair<std::string, std::string> RootAndRest(const std::string& path, const std::string& baseFolder) {
  if (StartsWithDrive(path)) {
    // The drive folder is the root itself, so "C:\..\x" folds to "x" below "c/".
    return {DriveRoot() + rtl::LowerCase(path.substr(0, 1)) + "/", path.substr(2)};
  }
  if (IsPathDelimiter(path[0])) return {"/", path};
  // The base folder goes into the rest, not the root, so ".." can climb out of it: "..\x" from
  // "/opt/app" becomes "/opt/x".
  return {"/", AbsoluteFolder(baseFolder) + path};
}

}  // namespace

std::string RunningProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink writes no terminator, so the length it returns bounds the string.
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string ApplicationFolder() {
  std::lock_guard lock(foldersMutex);
  if (applicationFolder.empty()) applicationFolder = ProgramFolder();
  return applicationFolder;
}

void SetApplicationFolder(const std::string& folder) {
  std::lock_guard lock(foldersMutex);
  applicationFolder = folder.empty() ? ProgramFolder() : AbsoluteFolder(folder);
}

std::string DriveRoot() {
  {
    // The lock ends with this block because ApplicationFolder() takes the same non-recursive
    // mutex.
    std::lock_guard lock(foldersMutex);
    if (!driveRoot.empty()) return driveRoot;
  }
  return ApplicationFolder() + "drives/";
}

void SetDriveRoot(const std::string& folder) {
  std::lock_guard lock(foldersMutex);
  driveRoot = folder.empty() ? std::string() : AbsoluteFolder(folder);
}

std::string ResolvePath(const std::string& path) { return ResolvePathFrom(path, ApplicationFolder()); }

std::string ResolvePathFrom(const std::string& path, const std::string& baseFolder) {
  if (path.empty()) return {};
  const auto [root, rest] = RootAndRest(path, baseFolder);
  std::string result = root;
  bool found = true;  // every component so far exists
  for (const std::string& part : Normalize(SplitComponents(rest))) {
    if (result.back() != '/') result += '/';
    // The folder is searched only when the exact name is missing; after the first failed match the
    // lookups stop.
    if (found && !EntryExists(result + part)) {
      const std::string match = FindEntryIgnoringCase(result, part);
      found = !match.empty();
      result += found ? match : part;
    } else {
      result += part;
    }
  }
  // A bare "C:" names the drive's root and counts as ending in a delimiter.
  const bool wantsDelimiter = IsPathDelimiter(path.back()) || (path.size() == 2 && StartsWithDrive(path));
  if (wantsDelimiter && result.back() != '/') result += '/';
  // "C:\x\.." folds to the drive root, which ends in '/', and loses that slash here; a lone "/" is
  // kept.
  if (!wantsDelimiter && result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string ExpandFileName(const std::string& fileName) {
  return ResolvePathFrom(fileName, CurrentDirectory());
}

}  // namespace win
