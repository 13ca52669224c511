/*
 * Tests opening documents, addresses and folders and starting programs through the shell calls.
 * The first fixture installs an opener that records requests, so a test can check what would be
 * opened without opening it; programs take another path, are started as real processes and must
 * not show up in that record. The second fixture keeps the default opener and instead controls
 * PATH, which decides whether an xdg-open can be found. Results of started processes come back
 * through files, which the tests wait for in real time.
 */
#include "win/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

#include "rtl/tests/real_time.h"
#include "scratch_folder.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/process.h"
#include "win/wait.h"

namespace win {
namespace {

using testing::ReadWholeFile;
using testing::ScratchFolder;

// Tests append the helper's name to this with either slash, in other letter case and with or
// without ".exe"; each form must start the same program.
const std::string kShellBin = M7_BIN_DIR;

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetApplicationFolder(folder.Path());
    // The opener keeps a pointer to this fixture, so TearDown has to remove it before the members
    // go away. The lock keeps the list consistent if a call arrives on another thread.
    SetShellOpener([this](const ShellRequest& request) {
      std::lock_guard lock(mutex);
      requests.push_back(request);
      return accept;
    });
  }
  void TearDown() override {
    SetShellOpener(nullptr);
    SetApplicationFolder("");
  }

  std::vector<ShellRequest> Recorded() {
    std::lock_guard lock(mutex);
    return requests;
  }

  // The lines a helper started with "args FILE" wrote, once it has written them.
  std::vector<std::string> LinesWrittenTo(const std::string& file) {
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // If the file does not appear, the result is an empty list and the caller's comparison fails
    // as well.
    EXPECT_TRUE(rtl::testing::WaitUntilReal([&] { return std::filesystem::exists(file); })) << file;
    std::istringstream in(ReadWholeFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchFolder folder;
  std::mutex mutex;
  std::vector<ShellRequest> requests;
  // What the recording opener answers; false makes a shell call fail as if nothing could open the
  // target.
  bool accept = true;
};

TEST_F(ShellTest, UrlsAndDocumentsGoToTheOpener) {
  const std::string guide = folder.Write("AppComs/Help/Guide.pdf");
  // Results above 32 mean success; smaller ones are error codes.
  EXPECT_GT(ShellExecute(7, "open", "https://example.com/a?b=c d", "", "", 1), 32u);
  // An empty verb, a relative path with backslashes and the wrong letter case: the opener must get
  // "open" and the real path below the application folder. The working folder "appcoms" is
  // resolved the same way.
  EXPECT_GT(ShellExecute(0, "", "appcoms\\HELP\\guide.PDF", "-page 2", "appcoms", 3), 32u);
  EXPECT_GT(ShellExecute(0, "print", "AppComs\\Help\\Guide.pdf", "", "", 0), 32u);
  EXPECT_GT(ShellExecute(0, "explore", "APPCOMS\\help", "", "", 1), 32u);
  EXPECT_GT(ShellExecute(0, "open", "mailto:someone@example.com", "", "", 1), 32u);

  const auto recorded = Recorded();
  ASSERT_EQ(recorded.size(), 5u);
  EXPECT_EQ(recorded[0].window, 7u);
  EXPECT_EQ(recorded[0].verb, "open");
  EXPECT_EQ(recorded[0].target, "https://example.com/a?b=c d");
  EXPECT_EQ(recorded[1].verb, "open");  // the default verb
  EXPECT_EQ(recorded[1].target, guide);
  EXPECT_EQ(recorded[1].parameters, "-page 2");
  EXPECT_EQ(recorded[1].directory, folder / "AppComs");
  EXPECT_EQ(recorded[1].show, 3);
  EXPECT_EQ(recorded[2].verb, "print");
  EXPECT_EQ(recorded[2].target, guide);
  EXPECT_EQ(recorded[3].target, folder / "AppComs/Help");
  EXPECT_EQ(recorded[4].target, "mailto:someone@example.com");
}

TEST_F(ShellTest, FailuresGiveTheShellsCodes) {
  folder.Write("doc.txt");
  EXPECT_EQ(ShellExecute(0, "open", "missing.txt", "", "", 1), SE_ERR_FNF);
  EXPECT_EQ(ShellExecute(0, "open", "", "", "", 1), SE_ERR_FNF);
  // The document exists here, so the missing working folder alone decides the code.
  EXPECT_EQ(ShellExecute(0, "open", "doc.txt", "", "no\\such\\folder", 1), SE_ERR_PNF);
  // None of these failures may get as far as the opener.
  EXPECT_TRUE(Recorded().empty());

  // From here the opener is reached but refuses, which gives another code than a missing file
  // does.
  accept = false;
  EXPECT_EQ(ShellExecute(0, "open", "doc.txt", "", "", 1), SE_ERR_NOASSOC);
  SHELLEXECUTEINFO info;
  info.lpFile = "DOC.TXT";
  EXPECT_FALSE(ShellExecuteEx(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_NOASSOC);
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
  info.lpFile = "missing.txt";
  EXPECT_FALSE(ShellExecuteEx(&info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(ShellExecuteEx(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ShellTest, AProgramIsStartedAndCanBeWaitedFor) {
  SHELLEXECUTEINFO info;
  // This flag asks for the process handle back in hProcess; the caller then has to close it.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = "runas";
  info.lpFile = kShellBin + "\\Win_Exit_Code_Helper.exe";
  info.lpParameters = "exit 9";
  ASSERT_TRUE(ShellExecuteEx(&info)) << GetLastError();
  EXPECT_GT(info.hInstApp, 32u);
  ASSERT_NE(info.hProcess, 0u);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 9u);
  EXPECT_TRUE(CloseHandle(info.hProcess));

  const std::string output = folder / "shell-args.txt";
  std::filesystem::create_directories(folder / "Work");
  EXPECT_GT(ShellExecute(0, "open", kShellBin + "/win_exit_code_helper", "args " + output + " \"a b\" c", "WORK", 1), 32u);
  // The helper writes its working folder, the number of its arguments, its program path and then
  // the arguments. The 4 counts "args", the output path, "a b" and "c", so the quoted pair has
  // stayed one argument.
  EXPECT_EQ(LinesWrittenTo(output), (std::vector<std::string>{folder / "Work", "4", kShellBin + "/win_exit_code_helper",
                                                               "args", output, "a b", "c"}));
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(ShellTest, WinExecStartsACommandLine) {
  const std::string output = folder / "winexec.txt";
  // WinExec reports success with a value above 31, one lower than the limit used for ShellExecute.
  EXPECT_GT(WinExec(kShellBin + "\\WIN_EXIT_CODE_HELPER.EXE args " + output + " \"x y\"", 1), 31u);
  const auto lines = LinesWrittenTo(output);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], output);
  EXPECT_EQ(lines[5], "x y");
  EXPECT_EQ(WinExec("NoSuchProgram.exe arg", 1), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WinExec("", 1), 0u);
}

// The default opener, with a stand-in xdg-open as the only program on PATH (or none).
class DefaultOpenerTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath = path != nullptr ? path : "";
    // PATH belongs to the whole process, hence the saved copy. The "bin" folder is not created
    // here: until a test writes a file into it, no program can be found.
    setenv("PATH", (folder / "bin").c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  ScratchFolder folder;
  std::string savedPath;
};

TEST_F(DefaultOpenerTest, HandsOpenToXdgOpen) {
  const std::string output = folder / "opened.txt";
  const std::string script = folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > " + output + ".part && /bin/mv " +
                                                             output + ".part " + output + "\n");
  // Write creates an ordinary file, which could not be run without the execute permission.
  chmod(script.c_str(), 0755);
  EXPECT_GT(ShellExecute(0, "open", "https://example.com/x y", "", "", 1), 32u);
  ASSERT_TRUE(rtl::testing::WaitUntilReal([&] { return std::filesystem::exists(output); }));
  EXPECT_EQ(ReadWholeFile(output), "https://example.com/x y");
}

TEST_F(DefaultOpenerTest, WithoutXdgOpenTheRequestIsLoggedAndSucceeds) {
  ::testing::internal::CaptureStderr();
  // "bin" does not exist in this test, so xdg-open cannot be found; the call must still report
  // success and name the address on stderr.
  const HINSTANCE result = ShellExecute(0, "open", "https://example.com/", "", "", 1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_GT(result, 32u);
  EXPECT_NE(log.find("https://example.com/"), std::string::npos) << log;
}

}  // namespace
}  // namespace win
