// The other edition's installer as the merge test plays it. It writes its arguments and its process id
// to M7_TEST_SETUP_RECORD and sends its progress (2912, percent) to the window in SetupProgressWindow.
// M7_TEST_SETUP_MODE: "progress" sends 10, 50 and 100, copies the files of M7_TEST_SETUP_SOURCE into the
// folder of "/DIR=" and ends with 0; "stall" sends 5 and then waits without end; "fail" sends 30 and
// ends with 4.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "record_lines.h"
#include "win/message_queue.h"
#include "win/path.h"

namespace {

constexpr char kRecord[] = "M7_TEST_SETUP_RECORD";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void SendProgress(win::HWND window, win::WPARAM percent) { win::SendMessage(window, 2912, percent, 0); }

void CopyInto(const std::string& source, const std::string& target) {
  std::filesystem::create_directories(target);
  std::filesystem::copy(source, target,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::string FolderOf(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("/DIR=", 0) == 0) return arg.substr(5);
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  merge_test::RecordLine(kRecord, "pid " + std::to_string(getpid()));
  for (int i = 1; i < argc; ++i) merge_test::RecordLine(kRecord, std::string("arg ") + argv[i]);
  const auto window = static_cast<win::HWND>(std::strtoul(Env("SetupProgressWindow").c_str(), nullptr, 10));
  const std::string mode = Env("M7_TEST_SETUP_MODE");
  if (mode == "stall") {
    SendProgress(window, 5);
    for (;;) pause();  // until the test ends it
  }
  if (mode == "fail") {
    SendProgress(window, 30);
    return 4;
  }
  for (win::WPARAM percent : {10, 50}) SendProgress(window, percent);
  CopyInto(Env("M7_TEST_SETUP_SOURCE"), win::ResolvePath(FolderOf(argc, argv)));
  SendProgress(window, 100);
  return 0;
}
