// The runner with an installer that writes its progress block: each higher "Per" reaches the window as
// (100 + percent) / 2, a value that is no number counts as 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrane/company/merge/silent_setup.h"
#include "win/messages.h"
#include "win/path.h"
#include "win/window.h"
#include "win/window_class.h"

namespace ostrane {
namespace {

std::vector<win::WPARAM>& PostedPercents() {
  static std::vector<win::WPARAM> percents;
  return percents;
}

win::LRESULT RecordProgress(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kSetupProgressMessage && lParam == 100) PostedPercents().push_back(wParam);
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(SilentSetupBlockTest, TheInstallersBlockDrivesTheWindow) {
  win::WNDCLASS wc;
  wc.lpfnWndProc = &RecordProgress;
  wc.lpszClassName = "TSetupProgressRecorder";
  win::RegisterClass(wc);
  const win::HWND window = win::CreateWindowEx(0, "TSetupProgressRecorder", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  const std::string installer = win::ApplicationFolder() + "ostrane_code_installer_progress_helper";
  std::string error;
  EXPECT_TRUE(RunSetupSilently(window, installer, {"abc", "40", "40", "20", "100"}, error, 30000)) << error;
  EXPECT_EQ(PostedPercents(), (std::vector<win::WPARAM>{50, 70, 100}));
  win::DestroyWindow(window);
  win::UnregisterClass("TSetupProgressRecorder", 0);
}

}  // namespace
}  // namespace ostrane
