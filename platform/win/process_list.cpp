// The processes of the machine, from /proc.
#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "win/path.h"
#include "win/process.h"

namespace win {

namespace {

// Takes one or more ASCII digits and nothing else: "1234" passes, while "self", "." and "12a" do
// not. ListProcesses relies on this before std::stoul, which throws on text that has no number.
bool IsNumber(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

std::string ReadLink(const std::string& path) {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length; a failure
  // (-1) gives an empty string.
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// Reads "pid (name) state ppid ..." of /proc/<pid>/stat; false when the process is gone.
bool ReadStat(const std::string& folder, std::string* name, DWORD* parentPid) {
  std::ifstream in(folder + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t open = line.find('(');
  const size_t close = line.rfind(')');  // the name itself may hold ')'
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  *name = line.substr(open + 1, close - open - 1);
  // Scanning starts behind the last ')': "42 (a) b) S 7" gives the name "a) b", state S and parent
  // 7.
  std::istringstream rest(line.substr(close + 1));
  std::string state;
  long parent = 0;
  if (!(rest >> state >> parent)) return false;
  *parentPid = static_cast<DWORD>(parent);
  return true;
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> entries;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return entries;
  while (const dirent* entry = readdir(proc)) {
    if (!IsNumber(entry->d_name)) continue;
    const std::string folder = std::string("/proc/") + entry->d_name;
    ProcessEntry process;
    std::string shortName;
    // A process can end between readdir and this read; it is then left out instead of listed half
    // filled.
    if (!ReadStat(folder, &shortName, &process.parentPid)) continue;
    process.pid = static_cast<DWORD>(std::stoul(entry->d_name));
    process.exePath = ReadLink(folder + "/exe");
    // Kernel threads have no exe target, and other users' links may be unreadable; the name from
    // stat stands in for them.
    process.exeName = process.exePath.empty() ? shortName : ExtractFileName(process.exePath);
    entries.push_back(std::move(process));
  }
  closedir(proc);
  return entries;
}

}  // namespace win
