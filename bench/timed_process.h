#pragma once
// A program run by the bench as a child process: its output lines (stdout and stderr together) as they
// come, each with the wall time since the start, and the program's wall time and CPU time when it ended.
// The CPU time is the program's with that of its children (the host's child process): the bench takes in
// the children that outlive the program and waits for them, so that theirs counts too.

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct OutputLine {
  double seconds = 0;  // since the start
  std::string text;
};

struct ProcessRun {
  int exitCode = -1;  // -1: it did not start or did not exit by itself
  double wallSeconds = 0;
  double cpuSeconds = 0;
  std::vector<OutputLine> lines;

  // The seconds from the start to the first line holding text; negative when no line does.
  double SecondsTo(const std::string& text) const {
    for (const OutputLine& line : lines) {
      if (line.text.find(text) != std::string::npos) return line.seconds;
    }
    return -1;
  }
  // The lines holding text.
  int CountLines(const std::string& text) const {
    int count = 0;
    for (const OutputLine& line : lines) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  std::string LastLines(size_t count) const {
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) text += lines[i].text + "\n";
    return text;
  }
};

inline double CpuSecondsOf(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds of this process's children that ended within a few seconds (the program's children
// it left behind, which came to this process).
inline double ReapLeftChildren() {
  double seconds = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(-1, &status, WNOHANG, &usage);
    if (ended > 0) {
      seconds += CpuSecondsOf(usage);
      continue;
    }
    if (ended < 0 || std::chrono::steady_clock::now() > deadline) return seconds;
    usleep(10000);
  }
}

// Runs program with arguments in folder, which becomes its current folder, and waits for its end.
inline ProcessRun RunProcess(const std::string& folder, const std::string& program,
                             const std::vector<std::string>& arguments) {
  ProcessRun run;
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  const auto since = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::string pending;
  char buffer[4096];
  for (ssize_t got; spawned && (got = read(output[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      run.lines.push_back({since(), pending.substr(0, end)});
    }
  }
  close(output[0]);
  if (!spawned) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = since();
  run.cpuSeconds = CpuSecondsOf(usage) + ReapLeftChildren();
  if (!pending.empty()) run.lines.push_back({run.wallSeconds, pending});
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}
