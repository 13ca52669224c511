/*
 * Checks the helpers that find the main frame window and send to it, and the lookup of the
 * sub-application a module belongs to. A window of class Tfrm_MainFrame plays the frame: its
 * procedure notes what arrives in the shared list received, and the tests compare that list with
 * what they sent. The list outlives a single test, so the fixture empties it at the start. The
 * sub-application test needs no window and works on the shared HostState.
 */
#include "common/host_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "host/host_state.h"
#include "win/copy_data.h"
#include "win/messages.h"
#include "win/window.h"

namespace {

struct Received {
  win::UINT message;
  win::WPARAM wParam;
  std::string bytes;  // WM_COPYDATA: the data as sent
  uintptr_t id;
};
// At namespace scope because a window procedure is a plain function and can't capture the fixture.
std::vector<Received> received;

win::LRESULT FrameProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_COPYDATA) {
    const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
    // Copied by length, not up to the first zero, so that the terminating zero shows in the
    // comparisons; the sender's buffer is valid only during the call.
    received.push_back({message, wParam, std::string(static_cast<const char*>(data->lpData), data->cbData), data->dwData});
    return 1;
  }
  if (message >= 1000) {
    received.push_back({message, wParam, "", 0});
    // A distinctive result, so the tests can tell the frame's own answer from the -1 returned
    // without a frame.
    return 77;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class MainFrameTest : public ::testing::Test {
protected:
  MainFrameTest() {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = "Tfrm_MainFrame";
    win::RegisterClass(wc);
    received.clear();
  }
  ~MainFrameTest() override {
    // The window goes first: a class can't be unregistered while a window of it exists.
    if (frame_ != 0) win::DestroyWindow(frame_);
    win::UnregisterClass("Tfrm_MainFrame", 0);
    common::FinalizeHostProtocol();
  }
  void OpenFrame() { frame_ = win::CreateWindowEx(0, "Tfrm_MainFrame", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr); }

  win::HWND frame_ = 0;
};

void RunNothing(void*) {}

TEST_F(MainFrameTest, WithoutAMainFrameNothingIsSent) {
  EXPECT_EQ(common::MainFrameWindow(), 0u);
  EXPECT_EQ(common::SendToMainFrameEx(1296, 1, 2), -1);
  EXPECT_EQ(common::SendProcToMainFrame(&RunNothing, nullptr), -1);
  common::SendToMainFrame(1296);
  common::SendCopyDataToMainFrame(3026, "x");
  EXPECT_TRUE(received.empty());
}

TEST_F(MainFrameTest, FindsTheFrameByClassAndSendsToIt) {
  OpenFrame();
  common::HostSetAppHandle(0x4444);
  EXPECT_EQ(common::MainFrameWindow(), frame_);
  EXPECT_EQ(common::SendToMainFrameEx(1296, 5, 6), 77);
  common::SendToMainFrame(1303);
  EXPECT_EQ(common::SendProcToMainFrame(&RunNothing, nullptr), 77);
  common::SendCopyDataToMainFrame(common::kMainFrameCommandId, "NeedHint=0;CloseALLDB＝1");
  common::SendCopyDataToMainFrame(1, "");

  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[0].message, 1296u);
  EXPECT_EQ(received[0].wParam, 5u);
  EXPECT_EQ(received[1].message, 1303u);
  EXPECT_EQ(received[2].message, 1366u);
  EXPECT_EQ(received[2].wParam, reinterpret_cast<win::WPARAM>(&RunNothing));
  EXPECT_EQ(received[3].wParam, 0x4444u);  // the application window
  EXPECT_EQ(received[3].id, 3026u);
  // 23 bytes of text ("＝" takes three) and the terminating zero.
  EXPECT_EQ(received[3].bytes, std::string("NeedHint=0;CloseALLDB＝1") + '\0');
  // 22 one-byte characters, 3 bytes for the wide equals sign and 1 zero make 26.
  EXPECT_EQ(received[3].bytes.size(), 26u);
  EXPECT_EQ(received[4].bytes, std::string(1, '\0'));
}

TEST(SubAppTest, ModuleRecordWinsOverTheCurrentSubApp) {
  auto& state = host::HostState::Instance();
  state.SubApps().Clear();
  state.SetCurSubAppCode("M7");
  EXPECT_EQ(common::GetSubAppCodeOfModule(), "M7");

  state.SubApps().Add({"M5", "/opt/m5/", {}});
  // The third member lists module files. M5 has none and M9 names the running module, so M9 is
  // chosen although M7 is still current.
  state.SubApps().Add({"M9", "/opt/m9/", {common::GetModuleFileNameStr()}});
  EXPECT_EQ(common::GetSubAppCodeOfModule(), "M9");
  EXPECT_EQ(common::GetSubAppFolder(), "/opt/m9/");
  ASSERT_NE(common::GetSubAppRecord(), nullptr);
  EXPECT_EQ(common::GetSubAppRecordValue(), 2);  // numbered from 1 in the order added

  // HostState is shared by the process, so this also keeps the records from reaching later tests.
  state.SubApps().Clear();
  state.SetCurSubAppCode("");
  EXPECT_EQ(common::GetSubAppFolder(), "");
  EXPECT_EQ(common::GetSubAppRecord(), nullptr);
  EXPECT_EQ(common::GetSubAppRecordValue(), 0);
}

}  // namespace
