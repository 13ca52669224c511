// The merged company manager hosting the other edition, each side in a process of its own: the other
// edition embeds through 9446, tells its first company by copy-data and takes over (9448, 9447), which
// ends the hosting process; closing the manager ends the embedded edition; only the started edition's
// messages count; bad company texts are refused; the silent installer reports its progress or times out.
// Run as the other edition, the manager asks the hosting window to embed it, tells only that window its
// company, takes over after a login and ends its run when the hosting window goes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rtl/encoding.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/await_process.h"
#include "rtl/tests/test_files.h"
#include "win/tests/pump_until.h"
#include "win/tests/test_window.h"
#include "win/copy_data.h"
#include "win/message_filter.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/kernel_object.h"
#include "win/message_queue.h"
#include "win/process.h"
#include "win/wait.h"

namespace {

const std::string kBin = M7_BIN_DIR;
// Only the limit of a hang: the waits end on their events. A sanitizer build in a full parallel suite has
// taken longer than 30 s to bring the other edition up.
constexpr auto kPatience = std::chrono::seconds(120);
// The own first company as the fake other edition tells it.
constexpr char kOtherCompany[] = "91440300MA5DSTEST1|22600100010000|深圳市代收测试单位";
// "<VERSION>V1.0.100</VERSION>xx" sealed under ostrane.ini's app-file key (made with the openssl command).
const std::string kSealedVersion = "76A2410032BCBCB779B7F40E6339A9F2" +
                                   rtl::testing::FromHex("79 1C 2B D9 FE CD 70 17 43 38 B9 DB FB 4A AE DF 21 2F B4 D0 "
                                                         "B2 96 AA B6 4F 4E 3E 78 78");

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether the process ends (a zombie has) within five seconds.
bool ProcessGone(const std::string& pid) { return rtl::testing::AwaitProcessEnd(std::stoi(pid)); }

class MergeTest : public ::testing::Test {
protected:
  std::string Work() const { return work_.Path(); }
  std::string HostRecord() const { return Work() + "/host.txt"; }
  std::string FakeRecord() const { return Work() + "/fake.txt"; }
  std::string SetupRecord() const { return Work() + "/setup.txt"; }

  // The other edition's files, in folder.
  void LayOutOtherEdition(const std::string& folder) {
    std::filesystem::create_directories(folder + "/AppComs/Main");
    std::filesystem::copy_file(kBin + "/e2e_merge_fake_other_edition", folder + "/orlisk_sbds");
    rtl::testing::WriteBytes(folder + "/jexportalnew", "x");
    rtl::testing::WriteBytes(folder + "/AppComs/Main/VORINAppComs.app", kSealedVersion);
  }

  void StartHost(const std::string& scenario, const std::vector<std::string>& settings,
                 const std::string& mergeParam = "", const std::string& program = kBin + "/e2e_merge_host_helper") {
    std::vector<std::string> environment = win::GetEnvironmentStrings();
    // The helper may end itself at once (as the other edition ends it), leaving its temporary folders:
    // they go in this test's folder.
    std::erase_if(environment, [](const std::string& entry) { return entry.rfind("TMPDIR=", 0) == 0; });
    environment.push_back("TMPDIR=" + Work());
    environment.push_back("M7_MERGE_HOST_RECORD=" + HostRecord());
    environment.push_back("M7_FAKE_EDITION_RECORD=" + FakeRecord());
    environment.push_back("M7_TEST_SETUP_RECORD=" + SetupRecord());
    environment.push_back("M7_TEST_SETUP_PROGRAM=" + kBin + "/e2e_merge_test_installer");
    environment.insert(environment.end(), settings.begin(), settings.end());
    const std::string commandLine = "e2e_merge_host_helper " + scenario + " " + Work() + " " + mergeParam;
    ASSERT_TRUE(win::CreateProcess(program, commandLine, "", environment, &host_));
  }

  // The first line of the file that starts with prefix, waiting for it; "" after the patience.
  std::string WaitForLine(const std::string& file, const std::string& prefix) {
    std::string found;
    const auto written = [&] {
      for (const std::string& line : Lines(file)) {
        if (line.rfind(prefix, 0) == 0) found = line;
        if (!found.empty()) return true;
      }
      return false;
    };
    const auto patienceMs = std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count();
    rtl::testing::AwaitInFolder(std::filesystem::path(file).parent_path().string(), written,
                                static_cast<int>(patienceMs));
    return found;
  }

  win::DWORD HostExitCode() {
    EXPECT_EQ(win::WaitForSingleObject(host_.hProcess, 60000), win::WAIT_OBJECT_0);
    win::DWORD code = 0;
    win::GetExitCodeProcess(host_.hProcess, &code);
    return code;
  }

  void CloseHost() {
    rtl::testing::WriteBytes(Work() + "/close", "");
    EXPECT_EQ(HostExitCode(), 0u);
    EXPECT_EQ(WaitForLine(HostRecord(), "closed"), "closed");
  }

  ~MergeTest() override {
    if (host_.hProcess != 0) {
      win::TerminateProcess(host_.hProcess, 9);
      win::CloseHandle(host_.hProcess);
      win::CloseHandle(host_.hThread);
    }
  }

  rtl::testing::TempFolder work_;
  win::PROCESS_INFORMATION host_;
};

// This test's window as the hosting edition's manager: it answers 9446 with this process id, 9448 with
// 100 and 9447 with 88, and keeps the messages and copy-data texts that arrive. Each one kept posts a
// wake-up to the window, so that a wait for messages looks again also after one sent from the other
// process (answered within the wait).
class HostingWindow {
public:
  HostingWindow() {
    for (win::UINT message : {9446u, 9447u, 9448u}) win::ChangeWindowMessageFilter(message, win::MSGFLT_ADD);
    handler_ = [this](win::HWND self, win::UINT message, win::WPARAM wParam,
                      win::LPARAM lParam) -> std::optional<win::LRESULT> {
      if (message == win::WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
        texts.emplace_back(static_cast<const char*>(copy->lpData), copy->cbData);
        win::PostMessage(self, win::WM_NULL, 0, 0);
        return 1;
      }
      if (message < 9446 || message > 9448) return std::nullopt;
      calls.push_back(std::to_string(message) + " " + std::to_string(wParam));
      win::PostMessage(self, win::WM_NULL, 0, 0);
      return message == 9446 ? static_cast<win::LRESULT>(getpid()) : message == 9447 ? 88 : 100;
    };
    window_ = win::testing::CreateTestWindow(&handler_, 0, win::WS_VISIBLE);
  }
  ~HostingWindow() { Destroy(); }
  win::HWND Handle() const { return window_; }
  void Destroy() {
    if (window_ != 0) win::DestroyWindow(window_);
    window_ = 0;
  }
  // Handles messages until done() holds; false after the patience.
  bool PumpUntil(const std::function<bool()>& done) {
    return win::testing::PumpUntil(done, static_cast<win::UINT>(std::chrono::milliseconds(kPatience).count()));
  }

  std::vector<std::string> calls;
  std::vector<std::string> texts;

private:
  win::testing::Handler handler_;
  win::HWND window_ = 0;
};

TEST_F(MergeTest, AsTheOtherEditionTheManagerEmbedsTellsItsCompanyAndTakesOver) {
  HostingWindow hosting;
  StartHost("embedded", {}, "RunWithMerge=" + std::to_string(hosting.Handle()) + ";");
  ASSERT_TRUE(hosting.PumpUntil([&] { return !hosting.calls.empty(); }));
  const std::string embedded = hosting.calls[0].substr(5);
  EXPECT_EQ(hosting.calls[0].substr(0, 5), "9446 ");
  EXPECT_EQ(WaitForLine(HostRecord(), "shown "), "shown task bar 0, title and tabs 0");

  // Asked for its company by another window than its host, it tells nobody.
  const auto manager = static_cast<win::HWND>(std::stoul(embedded));
  win::PostMessage(manager, 9456, 12345, 12345);
  win::PostMessage(manager, 9456, hosting.Handle(), static_cast<win::LPARAM>(hosting.Handle()));
  ASSERT_TRUE(hosting.PumpUntil([&] { return !hosting.texts.empty(); }));
  const std::string text = hosting.texts[0];
  EXPECT_EQ(text.substr(0, 19), "91440101MA5CYUN8XQ_");
  EXPECT_EQ(text.substr(text.size() - 30), "_" + rtl::Utf8ToGbk("广州市天河区云帆科技有限公司") + '\0');

  // Logged in there: it tells the host to close and takes over, once as the login ends and once as its
  // run ends.
  rtl::testing::WriteBytes(Work() + "/login", "");
  ASSERT_TRUE(hosting.PumpUntil([&] { return hosting.calls.size() >= 4; }));
  EXPECT_EQ(hosting.calls, (std::vector<std::string>{"9446 " + embedded, "9448 0", "9447 " + embedded,
                                                     "9447 " + embedded}));
  EXPECT_EQ(HostExitCode(), 0u);
  EXPECT_EQ(WaitForLine(HostRecord(), "run "), "run 1 1");  // back on the task bar
  EXPECT_EQ(hosting.texts.size(), 1u);
}

TEST_F(MergeTest, TheFirstTabIsAlwaysTheOwnEdition) {
  StartHost("tabs", {});
  EXPECT_EQ(HostExitCode(), 0u);
  EXPECT_EQ(WaitForLine(HostRecord(), "tabs "), "tabs 用人单位 代收单位");
  // The same manager in the collecting-agent edition's program.
  const std::string agent = Work() + "/orlisk_sbds";
  std::filesystem::copy_file(kBin + "/e2e_merge_host_helper", agent);
  std::filesystem::remove(HostRecord());
  win::CloseHandle(host_.hProcess);
  win::CloseHandle(host_.hThread);
  StartHost("tabs", {}, "", agent);
  EXPECT_EQ(HostExitCode(), 0u);
  EXPECT_EQ(WaitForLine(HostRecord(), "tabs "), "tabs 代收单位 用人单位");
}

TEST_F(MergeTest, AsTheOtherEditionTheRunEndsWhenTheHostingWindowGoes) {
  HostingWindow hosting;
  StartHost("embedded", {}, "RunWithMerge=" + std::to_string(hosting.Handle()) + ";");
  ASSERT_TRUE(hosting.PumpUntil([&] { return !hosting.calls.empty(); }));
  hosting.Destroy();
  EXPECT_EQ(HostExitCode(), 1u);
  EXPECT_EQ(WaitForLine(HostRecord(), "run "), "run 0 1");
}

TEST_F(MergeTest, TheOtherEditionEmbedsTellsItsCompanyAndTakesOver) {
  LayOutOtherEdition(Work() + "/JexPortal_DS");
  StartHost("takeover", {"M7_FAKE_EDITION_MODE=takeover"});
  // The hosting process ends itself (-1) once the taker-over has its answer.
  EXPECT_EQ(HostExitCode(), 255u);
  EXPECT_EQ(WaitForLine(FakeRecord(), "embed-answer"), "embed-answer " + std::to_string(host_.dwProcessId));
  const std::string fakeWindow = WaitForLine(FakeRecord(), "window ").substr(7);
  EXPECT_EQ(WaitForLine(HostRecord(), "embedded "), "embedded " + fakeWindow);
  EXPECT_EQ(WaitForLine(HostRecord(), "company "), std::string("company ") + kOtherCompany);
  const std::vector<std::string> answers = Lines(FakeRecord());
  EXPECT_EQ(std::count(answers.begin(), answers.end(), "company-sent 1"), 2);
  EXPECT_EQ(WaitForLine(FakeRecord(), "close-answer"), "close-answer 100");
  EXPECT_EQ(WaitForLine(FakeRecord(), "takeover-answer"), "takeover-answer 88");
}

TEST_F(MergeTest, OnlyTheStartedEditionEmbedsOrTakesOverAndClosingEndsIt) {
  LayOutOtherEdition(Work() + "/JexPortal_DS");
  StartHost("close", {"M7_FAKE_EDITION_MODE=stay"});
  ASSERT_EQ(WaitForLine(HostRecord(), "company "), std::string("company ") + kOtherCompany);
  const auto window = static_cast<win::HWND>(std::stoul(WaitForLine(HostRecord(), "window ").substr(7)));
  // This test's process was not started by the manager: asked by it, nothing happens.
  EXPECT_EQ(win::SendMessage(window, 9446, window, 0), 0);
  EXPECT_EQ(win::SendMessage(window, 9447, 1111, 1111), 0);
  EXPECT_EQ(win::SendMessage(window, 9447, window, 0), 0);
  EXPECT_EQ(win::SendMessage(window, 9448, 0, 0), 100);
  const std::string fakePid = WaitForLine(FakeRecord(), "pid ").substr(4);
  // Embedding merged the two editions' shortcuts.
  EXPECT_EQ(WaitForLine(HostRecord(), "merged group"), "merged group 1");
  // Its tab clicked again while it shows: nothing new starts.
  EXPECT_EQ(WaitForLine(HostRecord(), "clicked again"), "clicked again");
  CloseHost();
  const std::vector<std::string> fake = Lines(FakeRecord());
  EXPECT_EQ(std::count_if(fake.begin(), fake.end(), [](const std::string& l) { return l.rfind("pid ", 0) == 0; }), 1);
  EXPECT_EQ(WaitForLine(FakeRecord(), "close-asked"), "close-asked");
  EXPECT_TRUE(ProcessGone(fakePid));
}

TEST_F(MergeTest, CompanyTextsWithoutUnderscoreOrTooLongAreRefused) {
  LayOutOtherEdition(Work() + "/JexPortal_DS");
  for (const char* text : {"91440300MA5DSTEST1 深圳市代收测试单位", "oversized"}) {
    SCOPED_TRACE(text);
    StartHost("close", {"M7_FAKE_EDITION_MODE=stay", std::string("M7_FAKE_COMPANY=") + text});
    EXPECT_EQ(WaitForLine(FakeRecord(), "company-sent"), "company-sent 0");
    CloseHost();
    for (const std::string& line : Lines(HostRecord())) EXPECT_NE(line.rfind("company ", 0), 0u) << line;
    win::CloseHandle(host_.hProcess);
    win::CloseHandle(host_.hThread);
    host_ = win::PROCESS_INFORMATION{};
    for (const std::string& file : {HostRecord(), FakeRecord(), Work() + "/close"}) std::filesystem::remove(file);
  }
}

TEST_F(MergeTest, TheInstallerReportsProgressAndTheInstalledEditionEmbeds) {
  LayOutOtherEdition(Work() + "/setup_source");
  StartHost("install", {"M7_TEST_SETUP_MODE=progress", "M7_TEST_SETUP_SOURCE=" + Work() + "/setup_source"});
  EXPECT_EQ(WaitForLine(HostRecord(), "setup ").substr(0, 12), "setup shown ");
  EXPECT_EQ(WaitForLine(HostRecord(), "progress "), "progress 100% 100");
  ASSERT_EQ(WaitForLine(HostRecord(), "company "), std::string("company ") + kOtherCompany);
  // The folder typed as "<work>//JexPortal_DS", normalised: one "\" for each run of slashes, one at the end.
  std::string folder = Work() + "\\JexPortal_DS\\";
  std::replace(folder.begin(), folder.end(), '/', '\\');
  const std::vector<std::string> expected{"arg /VERYSILENT", "arg /AutoInstall", "arg /DOREPAIR", "arg /DIR=" + folder};
  std::vector<std::string> args = Lines(SetupRecord());
  args.erase(args.begin());  // its process id
  EXPECT_EQ(args, expected);
  CloseHost();
}

TEST_F(MergeTest, AnInstallerWithoutProgressTimesOutAndIsEnded) {
  StartHost("timeout", {"M7_TEST_SETUP_MODE=stall"});
  EXPECT_EQ(WaitForLine(HostRecord(), "error "), "error 安装失败：安装超时失败！");
  EXPECT_EQ(WaitForLine(HostRecord(), "progress "), "progress 5% 5");
  EXPECT_TRUE(ProcessGone(WaitForLine(SetupRecord(), "pid ").substr(4)));
  CloseHost();
}

}  // namespace
