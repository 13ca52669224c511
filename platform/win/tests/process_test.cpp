/*
 * Drives the process calls end to end: it splits and quotes command lines, starts a real helper
 * program, waits for it, ends it and looks programs up by name. Most tests that start the helper
 * keep its two handles in a guard that closes them at the end of the scope. They wait on a handle
 * before reading a final exit code, since a child that still runs reports STILL_ACTIVE. The helper
 * obeys its arguments: it writes down what it received, exits with a given code or sleeps.
 * Failures are judged by the return value together with GetLastError.
 */
#include "win/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <sstream>

#include "rtl/scoped_clock.h"
#include "rtl/tests/real_time.h"
#include "rtl/thread_activity.h"
#include "rtl/virtual_clock.h"
#include "scratch_folder.h"
#include "win/binary_name.h"
#include "win/command_line.h"
#include "win/event.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/wait.h"

namespace win {
namespace {

using testing::ScratchFolder;
using Args = std::vector<std::string>;

// The build must define M7_BIN_DIR as a string. The test program is expected in the same folder
// (see the ParamStr test), which is how the helper can be found by its bare name.
const std::string kProcessBin = M7_BIN_DIR;
const std::string kHelper = kProcessBin + "/win_exit_code_helper";

// Backslashes are special only in front of a quote, where each pair gives one and an odd one left
// over makes the quote literal. So three and a quote (a\\\"b) give one backslash and a quote
// character, while four and a quote (a\\\\"b c") give two backslashes and open a quoted part. A
// doubled quote inside a quoted part gives one quote character, and the text after it stays in the
// same argument.
TEST(CommandLineTest, SplitsAsTheWindowsRuntimeDoes) {
  // The examples of Microsoft's "Parsing C++ command-line arguments".
  struct Case {
    const char* line;
    Args args;
  } cases[] = {
      {R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
      {R"(p "ab\"c" "\\" d)", {"p", "ab\"c", "\\", "d"}},
      {R"(p a\\\b d"e f"g h)", {"p", "a\\\\\\b", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"p", "a\\\"b", "c", "d"}},
      {R"(p a\\\\"b c" d e)", {"p", "a\\\\b c", "d", "e"}},
      {R"(p a"b"" c d)", {"p", "ab\" c d"}},
      // The program name takes no escapes.
      {R"("C:\Program Files\x.exe" arg)", {"C:\\Program Files\\x.exe", "arg"}},
      {R"(C:\dir\x.exe)", {"C:\\dir\\x.exe"}},
      {"  p\t \"\"  ", {"p", ""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineToArgs(c.line), c.args) << c.line;
}

// A trailing backslash is left alone in an argument without quotes, but doubled when a closing
// quote will follow it, or it would escape that quote. In a\\"b the two backslashes become four
// and a fifth escapes the quote.
TEST(CommandLineTest, QuotesOnlyWhereNeededAndRoundTrips) {
  // Expected texts from Python's subprocess.list2cmdline, which follows the same rules.
  struct Case {
    std::string arg;
    std::string quoted;
  } cases[] = {
      {"plain", "plain"},
      {"two words", "\"two words\""},
      {"", "\"\""},
      {"q\"uote", "q\\\"uote"},
      {"trail\\", "trail\\"},
      {"c:\\dir with space\\", "\"c:\\dir with space\\\\\""},
      {"a\\\\\"b", "a\\\\\\\\\\\"b"},
      {"tab\there", "\"tab\there\""},
      {"中文 名", "\"中文 名\""},
  };
  // The program name is split without escapes, so a plain word takes the first place and the cases
  // under test follow it as ordinary arguments.
  Args all{"prog"};
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteCommandLineArg(c.arg), c.quoted) << c.arg;
    all.push_back(c.arg);
  }
  EXPECT_EQ(CommandLineToArgs(ArgsToCommandLine(all)), all);
}

// An empty line inside the file is kept as an empty string, which is how an empty argument shows
// up in the helper's output. The newline that ends the file adds no further line.
std::vector<std::string> ReadLines(const std::string& file) {
  std::istringstream in(testing::ReadWholeFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The destructor also runs when an ASSERT leaves the test early. Closing the handles does not end
// the program, so a test that starts a long sleeper terminates it itself. A copy would close the
// same handles twice.
struct Started {
  PROCESS_INFORMATION info;
  ~Started() {
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
};

TEST(ProcessTest, StartsAProgramByItsWindowsNameWithQuotedArguments) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder / "Work Dir");
  const std::string output = folder / "args.txt";
  // The output path goes in without quotes, so it must contain no blank. The raw string begins
  // with the blank that separates it from the next argument.
  const std::string commandLine = "Win_Exit_Code_Helper.exe args " + output +
                                  R"( "two words" q\"uote "c:\dir with space\\" "" tail\ 中文)";
  Started child;
  // The folder on disk is "Work Dir"; asking for it with a backslash and in capitals checks that
  // the directory is matched as Windows would match it.
  ASSERT_TRUE(CreateProcess("", commandLine, folder.Path() + "\\WORK DIR", &child.info)) << GetLastError();
  EXPECT_NE(child.info.dwProcessId, 0u);
  EXPECT_EQ(GetProcessId(child.info.hProcess), child.info.dwProcessId);
  ASSERT_EQ(WaitForSingleObject(child.info.hProcess, INFINITE), WAIT_OBJECT_0);
  // Starts at a value other than the expected one, so a call that succeeds without storing
  // anything cannot pass.
  DWORD code = 1;
  ASSERT_TRUE(GetExitCodeProcess(child.info.hProcess, &code));
  EXPECT_EQ(code, 0u);
  // The helper's lines are its working directory, the number of arguments without the program
  // name, the program's path, then the arguments. The 8 counts from "args" to the last word,
  // including the empty one.
  EXPECT_EQ(ReadLines(output), (Args{folder / "Work Dir", "8", kHelper, "args", output, "two words", "q\"uote",
                                     "c:\\dir with space\\", "", "tail\\", "中文"}));
}

TEST(ProcessTest, ReportsTheExitCode) {
  // A Linux exit status keeps eight bits, so 255 is the largest code a child can return by
  // exiting.
  for (DWORD expected : {0u, 1u, 42u, 255u}) {
    Started child;
    ASSERT_TRUE(CreateProcess(kHelper, "helper exit " + std::to_string(expected), "", &child.info));
    // Waits on the thread handle on purpose: it has to be signalled by the end of the process just
    // as the process handle is.
    EXPECT_EQ(WaitForSingleObject(child.info.hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = STILL_ACTIVE;
    ASSERT_TRUE(GetExitCodeProcess(child.info.hProcess, &code));
    EXPECT_EQ(code, expected);
  }
}

TEST(ProcessTest, WaitsTimeOutAndTerminateSetsTheExitCode) {
  Started child;
  ASSERT_TRUE(CreateProcess("", "win_exit_code_helper sleep 60000", "", &child.info));
  EXPECT_EQ(WaitForSingleObject(child.info.hProcess, 20), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(child.info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  const auto processes = ListProcesses();
  // The child must still be running here, as the list is searched for its id; it is terminated
  // only further down.
  const auto entry = std::find_if(processes.begin(), processes.end(),
                                  [&](const ProcessEntry& e) { return e.pid == child.info.dwProcessId; });
  ASSERT_NE(entry, processes.end());
  EXPECT_EQ(entry->parentPid, static_cast<DWORD>(getpid()));
  EXPECT_EQ(entry->exePath, kHelper);
  EXPECT_TRUE(IsProgramName(entry->exeName, "WIN_EXIT_CODE_HELPER.EXE"));

  // Opened while the child runs, so that the end and the code 77 are observed through a different
  // handle from the one used to terminate it.
  const HANDLE opened = OpenProcess(child.info.dwProcessId);
  ASSERT_NE(opened, 0u);
  ASSERT_TRUE(TerminateProcess(child.info.hProcess, 77));
  EXPECT_EQ(WaitForSingleObject(opened, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeProcess(opened, &code));
  EXPECT_EQ(code, 77u);
  // A process that has already ended cannot be terminated again, even through a handle that is
  // still open.
  EXPECT_FALSE(TerminateProcess(opened, 1));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(opened));
}

// A virtual wait of ten times the hang guard on a child that runs longer still: waited in real time, it
// would fail the test.
TEST(ProcessTest, WaitsRunOnTheCurrentClock) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scoped(clock);
  Started child;
  constexpr DWORD kWaitMs = 10 * rtl::testing::kHangGuardMs;
  // The child sleeps in real time in its own process, beyond the reach of the virtual clock, and
  // twice as long as the wait. The wait can therefore end only by its time-out.
  ASSERT_TRUE(CreateProcess(kHelper, "helper sleep " + std::to_string(2 * kWaitMs), "", &child.info));
  rtl::testing::Stopwatch watch;
  EXPECT_EQ(WaitForSingleObject(child.info.hProcess, kWaitMs), WAIT_TIMEOUT);
  // The stopwatch shows that little real time went by, while the virtual clock moved on by at
  // least the whole wait.
  EXPECT_LT(watch.ElapsedMs(), rtl::testing::kHangGuardMs);
  EXPECT_GE(clock.Elapsed(), kWaitMs);
  TerminateProcess(child.info.hProcess, 0);
  EXPECT_EQ(WaitForSingleObject(child.info.hProcess, INFINITE), WAIT_OBJECT_0);
}

TEST(ProcessTest, AProcessIsWaitedForAlongsideAnEvent) {
  Started child;
  ASSERT_TRUE(CreateProcess(kHelper, "helper sleep 60000", "", &child.info));
  // Manual reset matters: the event has to stay set through the three waits that follow SetEvent.
  // An automatic one would be used up by the first, and the final wait for both objects would time
  // out.
  const HANDLE event = CreateEvent(TRUE, FALSE);
  const HANDLE processAndEvent[] = {child.info.hProcess, event};
  EXPECT_EQ(WaitForMultipleObjects(2, processAndEvent, FALSE, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(SetEvent(event));
  // The result is WAIT_OBJECT_0 plus the index of the signalled handle, and the event stands at
  // index 1.
  EXPECT_EQ(WaitForMultipleObjects(2, processAndEvent, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(2, processAndEvent, TRUE, 0), WAIT_TIMEOUT);  // still running

  // A wait that is already blocked wakes when the process ends.
  const HANDLE idle = CreateEvent(FALSE, FALSE);
  const HANDLE idleAndProcess[] = {idle, child.info.hProcess};
  rtl::testing::Stopwatch watch;
  // The limit is twice the hang guard, so a wait that missed the wake-up would also fail the
  // elapsed-time check. If an ASSERT below leaves the test, the future's destructor still waits
  // for this thread before the locals it refers to go away.
  auto waiter = std::async(std::launch::async, [&] {
    return WaitForMultipleObjects(2, idleAndProcess, FALSE, 2 * rtl::testing::kHangGuardMs);
  });
  // The waiter must be blocked before the child is ended; otherwise the wait could find the
  // process already over and the wake-up would go untested.
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock());
  ASSERT_TRUE(TerminateProcess(child.info.hProcess, 5));
  EXPECT_EQ(waiter.get(), WAIT_OBJECT_0 + 1);  // woken by the end, not by its time-out
  EXPECT_LT(watch.ElapsedMs(), rtl::testing::kHangGuardMs);

  // An ended process stays signalled: waiting takes nothing from it.
  EXPECT_EQ(WaitForMultipleObjects(2, processAndEvent, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(child.info.hThread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_TRUE(CloseHandle(idle));
}

TEST(ProcessTest, AChildIsCollectedEvenWhenItsHandlesAreClosed) {
  // Held without the Started guard, whose destructor would close both handles a second time.
  PROCESS_INFORMATION info;
  ASSERT_TRUE(CreateProcess(kHelper, "helper exit 3", "", &info));
  EXPECT_TRUE(CloseHandle(info.hProcess));
  EXPECT_TRUE(CloseHandle(info.hThread));
  // No zombie stays behind: once the child has ended and this process waits, the id is gone from /proc.
  const std::string folder = "/proc/" + std::to_string(info.dwProcessId);
  ASSERT_TRUE(rtl::WaitUntilOtherThreadsBlock(60000, {static_cast<int>(info.dwProcessId)}));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ProcessTest, FailuresGiveTheirErrors) {
  ScratchFolder folder;
  const std::string text = folder.Write("notes.txt");
  const std::string garbage = folder.Write("garbage.exe", "neither a script nor a binary");
  // With the execute permission the file gets past the access check and fails on its contents,
  // ERROR_BAD_EXE_FORMAT. notes.txt lacks the permission and fails earlier, with
  // ERROR_ACCESS_DENIED.
  std::filesystem::permissions(garbage, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  PROCESS_INFORMATION info;
  struct Case {
    std::string application, commandLine, directory;
    DWORD error;
  } cases[] = {
      {"NoSuchProgram.exe", "", "", ERROR_FILE_NOT_FOUND},
      {"", "NoSuchProgram.exe arg", "", ERROR_FILE_NOT_FOUND},
      {"", "", "", ERROR_INVALID_PARAMETER},
      {kHelper, "", folder / "missing", ERROR_DIRECTORY},
      {text, "", "", ERROR_ACCESS_DENIED},
      {garbage, "", "", ERROR_BAD_EXE_FORMAT},
  };
  for (const Case& c : cases) {
    // Cleared in each round, so that an error left by the previous case cannot pass for this
    // one's.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CreateProcess(c.application, c.commandLine, c.directory, &info)) << c.application << c.commandLine;
    EXPECT_EQ(GetLastError(), c.error) << c.application << c.commandLine;
    EXPECT_EQ(info.hProcess, 0u);
  }
  EXPECT_FALSE(CreateProcess(kHelper, "", "", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  DWORD code = 0;
  for (HANDLE bad : {HANDLE{0}, HANDLE{4}, HANDLE{0x12345678}, INVALID_HANDLE_VALUE}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetExitCodeProcess(bad, &code));
    EXPECT_FALSE(TerminateProcess(bad, 1));
    EXPECT_EQ(GetProcessId(bad), 0u);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  // Handles of other kinds are not processes, nor processes events.
  const HANDLE event = CreateEvent(TRUE, TRUE);
  EXPECT_FALSE(GetExitCodeProcess(event, &code));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(TerminateProcess(event, 1));
  EXPECT_EQ(GetProcessId(event), 0u);
  // A valid process handle, so SetEvent has to refuse it for its kind and not for being unknown.
  const HANDLE self = OpenProcess(static_cast<DWORD>(getpid()));
  ASSERT_NE(self, 0u);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(SetEvent(self));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(self));
  EXPECT_FALSE(CloseHandle(self));
  EXPECT_TRUE(CloseHandle(event));

  EXPECT_EQ(OpenProcess(0), 0u);
  // This id lies far above the largest one Linux gives out (4194304), so no process can have it.
  EXPECT_EQ(OpenProcess(0x7FFFFFF0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The parent is not a child of this process, so waitpid cannot report on it; opening it, polling
// it and reading STILL_ACTIVE have to work without that.
TEST(ProcessTest, AnotherRunningProcessCanBeOpened) {
  const HANDLE parent = OpenProcess(static_cast<DWORD>(getppid()));
  ASSERT_NE(parent, 0u);
  EXPECT_EQ(GetProcessId(parent), static_cast<DWORD>(getppid()));
  EXPECT_EQ(WaitForSingleObject(parent, 0), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(parent, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_TRUE(CloseHandle(parent));
  EXPECT_EQ(WaitForSingleObject(parent, 0), WAIT_FAILED);
}

TEST(ProcessTest, FindsProgramsByTheirWindowsNames) {
  // The name on disk is in lower case and has no ".exe", so both the case and the extension must
  // be bridged.
  EXPECT_EQ(FindProgramFile("Win_Exit_Code_Helper.exe"), kHelper);
  EXPECT_EQ(FindProgramFile(kProcessBin + "\\WIN_EXIT_CODE_HELPER.EXE"), kHelper);
  const std::string shell = FindProgramFile("sh");  // not beside the program: found on PATH
  EXPECT_EQ(ExtractFileName(shell), "sh");
  EXPECT_EQ(access(shell.c_str(), X_OK), 0) << shell;
  EXPECT_EQ(FindProgramFile("NoSuchProgram.exe"), "");
  EXPECT_EQ(FindProgramFile(""), "");
}

TEST(ProcessTest, ParamStrZeroIsTheProgramsFullPath) {
  EXPECT_EQ(ParamStr(0), kProcessBin + "/win_tests");
  // ParamCount() is the last valid index, so this is the first one past the end; indexes out of
  // range on either side give an empty string.
  EXPECT_EQ(ParamStr(ParamCount() + 1), "");
  EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
}  // namespace win
