/*
 * Finds the processes that hold a file by walking /proc, and ends the permitted ones among them.
 * Both entry points first turn the name into a device and inode pair and compare that with the
 * descriptors and mappings of a process, so a hard link or another path to the same file still
 * matches. Releasing scans twice: once to choose the holders, once more to report whether the file
 * came free.
 */
#include "ostrane/appsetup/file_in_use.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ostrane/appsetup/end_process.h"
#include "win/path.h"
#include "win/thread_ids.h"

namespace ostrane {

namespace {

namespace fs = std::filesystem;

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

// stat follows symbolic links, so a link in a process's fd folder yields the identity of the open
// file, not of the link.
bool IdOf(const std::string& path, FileId& id) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

bool HoldsOpen(const fs::path& process, const FileId& file) {
  std::error_code failed;
  // A process that exits meanwhile, or whose fd folder is unreadable, sets the error code and
  // counts as not holding the file.
  for (fs::directory_iterator fd(process / "fd", failed), end; !failed && fd != end; fd.increment(failed)) {
    FileId held{};
    if (IdOf(fd->path().string(), held) && held == file) return true;
  }
  return false;
}

// A mapping's line: address perms offset dev inode path.
bool HoldsMapped(const fs::path& process, const FileId& file) {
  std::ifstream maps(process / "maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string address, perms, offset, device;
    ino_t inode = 0;
    fields >> address >> perms >> offset >> device >> inode;
    // Inode numbers repeat across devices, so this is only a cheap first filter before stat
    // confirms both.
    if (inode != file.inode) continue;
    std::string path;
    std::getline(fields >> std::ws, path);
    FileId mapped{};
    if (IdOf(path, mapped) && mapped == file) return true;
  }
  return false;
}

// This user's processes (other than this one) that hold the file.
std::vector<pid_t> HoldersOf(const FileId& file) {
  std::vector<pid_t> holders;
  std::error_code failed;
  for (fs::directory_iterator entry("/proc", failed), end; !failed && entry != end; entry.increment(failed)) {
    const std::string name = entry->path().filename().string();
    // /proc also lists names such as "meminfo", on which stol would throw.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (static_cast<win::DWORD>(pid) == win::GetCurrentProcessId()) continue;
    if (HoldsOpen(entry->path(), file) || HoldsMapped(entry->path(), file)) holders.push_back(pid);
  }
  return holders;
}

std::string ExecutableOf(pid_t pid) {
  std::error_code failed;
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", failed);
  return failed ? std::string() : exe.string();
}

bool IsBelow(const std::string& file, const std::string& folder) {
  std::error_code failed;
  const fs::path root = fs::canonical(win::ResolvePath(folder), failed);
  if (failed || file.empty()) return false;
  // The closing slash keeps "/opt/app2/run" from passing as below "/opt/app".
  const std::string prefix = root.string() + "/";
  return file.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool IsFileInUse(const std::string& fileName) {
  FileId file{};
  return IdOf(win::ResolvePath(fileName), file) && !HoldersOf(file).empty();
}

bool ReleaseFile(const std::string& fileName, const std::vector<std::string>& installFolders) {
  FileId file{};
  if (!IdOf(win::ResolvePath(fileName), file)) return true;
  for (const pid_t holder : HoldersOf(file)) {
    const std::string program = ExecutableOf(holder);
    for (const std::string& folder : installFolders) {
      if (!IsBelow(program, folder)) continue;
      EndProcessById(holder);
      break;
    }
  }
  return HoldersOf(file).empty();
}

}  // namespace ostrane
