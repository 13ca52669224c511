#pragma once
// The desktop's file chooser as a child process: started from an argument vector (no shell) with its
// standard output on a pipe, ended (SIGTERM) when the object goes unless it has ended by itself, and
// ended by the kernel when the thread that started it dies, so that no chooser outlives the client.

#include <sys/types.h>

#include <string>
#include <vector>

namespace vcl::display {

class ChooserProcess {
public:
  // EFileDialogUnavailable when the process cannot be started.
  ChooserProcess(const std::string& program, std::vector<std::string> args, std::vector<std::string> environment);
  ~ChooserProcess();
  ChooserProcess(const ChooserProcess&) = delete;
  ChooserProcess& operator=(const ChooserProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Readable when the chooser wrote or closed its output.
  int OutputFd() const { return output_; }
  // Everything the chooser wrote so far.
  const std::string& Output() const { return text_; }
  // Takes what the chooser wrote without waiting; true once it closed its output.
  bool ReadOutput();
  // Its exit code once it has ended; -1 when a signal ended it.
  int Wait();

private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string text_;
};

}  // namespace vcl::display
