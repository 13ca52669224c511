#include "ostrane/company/merge/silent_setup.h"

#include <algorithm>

#include "ostrane/core/killed_exit_code.h"
#include "ostrane/company/merge/share_memory_file.h"
#include "rtl/clock.h"
#include "vcl/kernel/application.h"
#include "win/command_line.h"
#include "win/error_message.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/process.h"
#include "win/wait.h"
#include "win/window.h"
#include "win/window_class.h"

namespace ostrane {

namespace {

constexpr char kReceiverClass[] = "TSilentSetupProgress";
constexpr win::DWORD kPollMs = 50;

// What the receiving window needs while one installer runs.
struct SetupWatch {
  win::HWND progressWindow = 0;
  win::DWORD installerPid = 0;
  uint64_t lastProgress = 0;
  int lastBlockStep = 0;  // of 200, from the progress block
};

win::LRESULT ReceiverProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_NCCREATE) {
    auto* create = reinterpret_cast<win::CREATESTRUCT*>(lParam);
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(create->lpCreateParams));
  }
  if (message != kSetupProgressMessage) return win::DefWindowProc(hwnd, message, wParam, lParam);
  auto* watch = reinterpret_cast<SetupWatch*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  // Any program of the user may reach the window; only the installer's progress counts.
  if (watch == nullptr || win::InSendMessageFromProcess() != watch->installerPid) return 0;
  watch->lastProgress = rtl::CurrentClock().TickCount64();
  win::PostMessage(watch->progressWindow, kSetupProgressMessage, std::min<win::WPARAM>(wParam, 100), 100);
  return 1;
}

// The window that takes the installer's progress, for one run; its class goes with it.
class ProgressReceiver {
public:
  explicit ProgressReceiver(SetupWatch* watch) {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &ReceiverProc;
    wc.lpszClassName = kReceiverClass;
    win::RegisterClass(wc);
    win::ChangeWindowMessageFilter(kSetupProgressMessage, win::MSGFLT_ADD);
    hwnd_ = win::CreateWindowEx(0, kReceiverClass, "", 0, 0, 0, 0, 0, 0, 0, 0, watch);
  }
  ~ProgressReceiver() {
    if (hwnd_ != 0) win::DestroyWindow(hwnd_);
    win::ChangeWindowMessageFilter(kSetupProgressMessage, win::MSGFLT_REMOVE);
    win::UnregisterClass(kReceiverClass, 0);
  }
  ProgressReceiver(const ProgressReceiver&) = delete;
  ProgressReceiver& operator=(const ProgressReceiver&) = delete;

  win::HWND Handle() const { return hwnd_; }

private:
  win::HWND hwnd_ = 0;
};

bool StartInstaller(const std::string& setupFile, const std::vector<std::string>& arguments, win::HWND receiver,
                    win::PROCESS_INFORMATION& info, std::string& error) {
  std::vector<std::string> argv{setupFile};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = win::GetEnvironmentStrings();
  environment.push_back(std::string(kSetupProgressVariable) + "=" + std::to_string(receiver));
  if (win::CreateProcess(setupFile, win::ArgsToCommandLine(argv), "", environment, &info)) return true;
  error = win::SysErrorMessage(win::GetLastError());
  return false;
}

void EndInstaller(const win::PROCESS_INFORMATION& info) {
  win::TerminateProcess(info.hProcess, kKilledExitCode);
  win::WaitForSingleObject(info.hProcess, win::INFINITE);
}

// The installer's own percentage in its progress block: each advance is posted and restarts patience.
void ReadProgressBlock(const TShareMemoryFile& block, SetupWatch& watch) {
  const std::string text = block.Text();
  if (text.empty()) return;
  const int step = InstallerProgressStep(text);
  if (step <= watch.lastBlockStep) return;
  watch.lastBlockStep = step;
  watch.lastProgress = rtl::CurrentClock().TickCount64();
  win::PostMessage(watch.progressWindow, kSetupProgressMessage, static_cast<win::WPARAM>(step * 100 / 200), 100);
}

// Waits for the installer's end while handling messages; false when its progress stalls past patience.
bool AwaitInstaller(const win::PROCESS_INFORMATION& info, const TShareMemoryFile& block, SetupWatch& watch,
                    uint32_t patienceMs) {
  rtl::Clock& clock = rtl::CurrentClock();
  watch.lastProgress = clock.TickCount64();
  for (;;) {
    ReadProgressBlock(block, watch);
    vcl::Application->ProcessMessages();
    if (win::WaitForSingleObject(info.hProcess, kPollMs) == win::WAIT_OBJECT_0) {
      vcl::Application->ProcessMessages();  // progress sent just before the end
      return true;
    }
    if (clock.TickCount64() - watch.lastProgress >= patienceMs) return false;
  }
}

}  // namespace

bool SilentSetupArguments(const std::string& folder, std::vector<std::string>& arguments, std::string& error) {
  // A quote would end the folder early on the installer's command line.
  if (folder.find('"') != std::string::npos) {
    error = "安装路径不能包含双引号。";
    return false;
  }
  arguments = {"/VERYSILENT", "/AutoInstall", "/DOREPAIR", "/DIR=" + folder};
  return true;
}

bool RunSetupSilently(win::HWND progressWindow, const std::string& setupFile, const std::vector<std::string>& arguments,
                      std::string& error, uint32_t timeoutMs) {
  // Only a regular file is run: never a folder, a pipe or a device of that name.
  if (win::FindProgramFile(setupFile).empty()) {
    error = "安装文件不存在：" + setupFile;
    return false;
  }
  SetupWatch watch{progressWindow, 0, 0, 0};
  // An installer may also write its percentage into the block named after its path.
  const TShareMemoryFile block(InstallerProgressMemName(setupFile), win::FILE_MAP_WRITE, kInstallerProgressSize);
  ProgressReceiver receiver(&watch);
  win::PROCESS_INFORMATION info;
  if (!StartInstaller(setupFile, arguments, receiver.Handle(), info, error)) return false;
  watch.installerPid = info.dwProcessId;
  const bool ended = AwaitInstaller(info, block, watch, std::max(timeoutMs, kLeastSetupPatienceMs));
  if (!ended) EndInstaller(info);
  win::DWORD exitCode = 0;
  win::GetExitCodeProcess(info.hProcess, &exitCode);
  win::CloseHandle(info.hProcess);
  win::CloseHandle(info.hThread);
  if (!ended) {
    error = "安装超时失败！";
    return false;
  }
  if (exitCode != 0) {
    error = "安装程序退出码：" + std::to_string(exitCode);
    return false;
  }
  return true;
}

}  // namespace ostrane
