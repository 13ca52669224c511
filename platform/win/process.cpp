/*
 * Starts, opens, queries and ends processes through handles to shared ProcessObject records. Both
 * CreateProcess forms lead to StartProcess, which splits the command line, finds the program file,
 * spawns it and opens a pidfd for the child. The new record then goes to the child table, to the
 * watcher and behind two handles. OpenProcess looks in that table before asking the kernel, so a
 * child opened by id shares the record its creator uses. The remaining calls reach the record
 * through WithProcess.
 */
#include "win/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "win/binary_name.h"
#include "win/command_line.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/regular_file.h"
#include "win/posix_error.h"
#include "win/process_object.h"
#include "win/process_watcher.h"
#include "win/window_host.h"

extern char** environ;

namespace win {

namespace {

// This process's children by id, so that opening a child by id finds the record that will hold its exit
// code. Entries go when the last reference to the record does.
class ChildTable {
public:
  // Expired entries are swept out on each addition, not at the moment their record dies. If the
  // kernel reuses a process id, the new record replaces the old one under that key.
  void Add(const std::shared_ptr<ProcessObject>& process) {
    std::lock_guard lock(mutex_);
    std::erase_if(children_, [](const auto& entry) { return entry.second.expired(); });
    children_[process->Pid()] = process;
  }

  // An entry whose record is already gone gives nullptr, just like an unknown id, and OpenProcess
  // then turns to the kernel.
  std::shared_ptr<ProcessObject> Find(DWORD pid) {
    std::lock_guard lock(mutex_);
    auto it = children_.find(pid);
    return it == children_.end() ? nullptr : it->second.lock();
  }

private:
  std::mutex mutex_;
  std::map<DWORD, std::weak_ptr<ProcessObject>> children_;
};

ChildTable& Children() {
  static ChildTable* table = new ChildTable;  // never destroyed: handles may be closed during exit
  return *table;
}

// Gives -1 on failure. The descriptor keeps referring to this very process even if its id is later
// reused.
int PidFdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

std::string FindOnPath(const std::string& fileName) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + fileName;
    // Empty PATH entries are skipped. In "/usr/bin::/bin" the second round has start and end both
    // at 9, so no candidate is tested and the search goes on at 10 with "/bin".
    if (end > start && IsRegularFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

// The pointers refer into texts, which must stay alive and unchanged while they are used. The
// closing nullptr is how the exec family finds the end of the list.
std::vector<char*> NullTerminated(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn with a clean signal state, the given working folder and environment (nullptr: this
// process's); returns 0 or an errno.
int Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
          const std::vector<std::string>* environment, pid_t* pid) {
  std::vector<char*> argv = NullTerminated(args);
  std::vector<char*> envp = environment ? NullTerminated(*environment) : std::vector<char*>{};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of folder happens in the child, so this process keeps its own current directory.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  // Blocked and ignored signals would otherwise carry over into the new program, which could then
  // miss a signal it expects to be ended by.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // The error is the return value, not errno, so the clean-up calls below cannot disturb it.
  const int result =
      posix_spawn(pid, program.c_str(), &actions, &attributes, argv.data(), environment ? envp.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

BOOL StartProcess(const std::string& applicationName, const std::string& commandLine,
                  const std::string& currentDirectory, const std::vector<std::string>* environment,
                  PROCESS_INFORMATION* info);

template <typename Result, typename Action>
Result WithProcess(HANDLE handle, Result failure, Action action) {
  const auto process = LookupHandleAs<ProcessObject>(handle);
  return process ? action(*process) : failure;
}

}  // namespace

std::string FindProgramFile(const std::string& name) {
  if (name.empty()) return {};
  const std::string fileName = ExtractFileName(name);
  const std::string folder = ExtractFilePath(name);
  // The name is tried as written before the form ProgramFileName gives, so an existing file with
  // the exact name wins.
  for (const std::string& candidate : {fileName, ProgramFileName(fileName)}) {
    const std::string resolved = ResolvePath(folder + candidate);
    if (IsRegularFile(resolved)) return resolved;
  }
  // A name that includes a folder is never looked up on PATH.
  if (!folder.empty()) return {};
  for (const std::string& candidate : {fileName, ProgramFileName(fileName)}) {
    const std::string found = FindOnPath(candidate);
    if (!found.empty()) return found;
  }
  return {};
}

BOOL CreateProcess(const std::string& applicationName, const std::string& commandLine,
                   const std::string& currentDirectory, PROCESS_INFORMATION* info) {
  return StartProcess(applicationName, commandLine, currentDirectory, nullptr, info);
}

BOOL CreateProcess(const std::string& applicationName, const std::string& commandLine,
                   const std::string& currentDirectory, const std::vector<std::string>& environment,
                   PROCESS_INFORMATION* info) {
  return StartProcess(applicationName, commandLine, currentDirectory, &environment, info);
}

std::vector<std::string> GetEnvironmentStrings() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

namespace {

BOOL StartProcess(const std::string& applicationName, const std::string& commandLine,
                  const std::string& currentDirectory, const std::vector<std::string>* environment,
                  PROCESS_INFORMATION* info) {
  if (info == nullptr) return FailWithError(ERROR_INVALID_PARAMETER);
  *info = PROCESS_INFORMATION{};
  std::vector<std::string> args = CommandLineToArgs(commandLine);
  // applicationName decides which file runs, while argv still comes from commandLine: with "tool"
  // and "a b", the file found for "tool" runs with argv[0] "a".
  const std::string programName = !applicationName.empty() ? applicationName : args.empty() ? "" : args[0];
  if (programName.empty()) return FailWithError(ERROR_INVALID_PARAMETER);
  const std::string program = FindProgramFile(programName);
  if (program.empty()) return FailWithError(ERROR_FILE_NOT_FOUND);
  if (args.empty()) args.push_back(programName);
  const std::string folder = currentDirectory.empty() ? std::string() : ResolvePath(currentDirectory);
  // Checked before the spawn, because a failed folder change in the child would come back as
  // ENOENT and be reported as a missing program.
  if (!folder.empty() && !DirectoryExists(folder)) return FailWithError(ERROR_DIRECTORY);

  pid_t pid = 0;
  if (const int error = Spawn(program, args, folder, environment, &pid); error != 0) return FailWithError(ErrorFromErrno(error));
  const int pidfd = PidFdOpen(pid);
  if (pidfd < 0) {
    // Without a pidfd the child could not be waited for through a handle, so it is killed, and
    // then collected so that no zombie remains.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return FailWithError(ERROR_NOT_SUPPORTED);
  }
  auto process = std::make_shared<ProcessObject>(static_cast<DWORD>(pid), pidfd, true);
  Children().Add(process);
  WatchProcess(process);
  // Both handles refer to the same record, and the caller has to close each of them.
  info->hProcess = AddHandle(process);
  info->hThread = AddHandle(process);
  info->dwProcessId = static_cast<DWORD>(pid);
  info->dwThreadId = static_cast<DWORD>(pid);
  return TRUE;
}

}  // namespace

HANDLE OpenProcess(DWORD processId) {
  if (auto child = Children().Find(processId)) return AddHandle(std::move(child));
  // Id 0 is refused without a system call. An id above the pid_t range turns negative in the cast
  // and the kernel rejects it; whatever the cause, the caller sees ERROR_INVALID_PARAMETER.
  const int pidfd = processId == 0 ? -1 : PidFdOpen(static_cast<pid_t>(processId));
  if (pidfd < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto process = std::make_shared<ProcessObject>(processId, pidfd, false);
  WatchProcess(process);
  return AddHandle(std::move(process));
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
  if (exitCode == nullptr) return FailWithError(ERROR_INVALID_PARAMETER);
  return WithProcess(process, BOOL{FALSE}, [&](ProcessObject& object) -> BOOL {
    if (!object.Ended()) {
      *exitCode = STILL_ACTIVE;
      return TRUE;
    }
    const auto code = object.ExitCode();
    // On this failure *exitCode is left as the caller had it.
    if (!code) return FailWithError(ERROR_NOT_SUPPORTED);
    *exitCode = *code;
    return TRUE;
  });
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  // The own process ends at once with the code, as on Windows (a kill signal would hide the code); a
  // send another process already has its answer to, as it would on Windows.
  if (GetProcessId(process) == static_cast<DWORD>(getpid())) {
    // _Exit runs no exit handlers or static destructors, so pending answers have to be flushed
    // before it. Linux passes on only the low eight bits of the code: 259 reaches the parent as 3.
    detail::FlushPendingAnswers();
    std::_Exit(static_cast<int>(exitCode));
  }
  return WithProcess(process, BOOL{FALSE}, [&](ProcessObject& object) -> BOOL {
    return object.Terminate(exitCode) ? TRUE : FailWithError(ERROR_ACCESS_DENIED);
  });
}

DWORD GetProcessId(HANDLE process) {
  // 0 can serve as the failure value because OpenProcess refuses that id and a spawned child never
  // has it.
  return WithProcess(process, DWORD{0}, [](ProcessObject& object) { return object.Pid(); });
}

}  // namespace win
