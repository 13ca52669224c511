/*
 * Checks host::Debugger by letting it write real log files in a temporary folder and reading them
 * back. The fixture installs a virtual clock through a free function, so the debugger picks up its
 * time without being handed it, and expected stamps and dated file names can be written out in
 * full. A test makes a debugger, moves the clock by hand between calls and then compares whole
 * lines, raw bytes or file modes.
 */
#include "host/debugger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rtl/clock.h"
#include "rtl/com_ptr.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace {

using rtl::testing::ReadBytes;

// std::getline drops each "\n" and also accepts a last line without one, so this result cannot
// show whether a file ends properly. Tests that care compare ReadBytes instead.
std::vector<std::string> Lines(const std::string& path) {
  std::istringstream in(ReadBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The virtual clock starts at 2026-01-05 09:00:00.000 local time.
class DebuggerTest : public ::testing::Test {
protected:
  // Members are built before this body runs, so clock_ exists when its address is handed out. The
  // destructor withdraws the pointer before clock_ is destroyed; otherwise later time queries
  // would reach a dead object.
  DebuggerTest() { rtl::SetClock(&clock_); }
  ~DebuggerTest() override { rtl::SetClock(nullptr); }

  // The Log folder is deliberately not created here: making it is the debugger's job.
  rtl::ComPtr<host::Debugger> MakeDebugger(bool enabled = true) {
    return rtl::MakeCom<host::Debugger>(host::DebuggerSettings{folder_.Path() + "/Log", "m7host", enabled});
  }
  // Fixed to the clock's starting day, so it still names the 5 January file after a test has moved
  // past midnight.
  std::string TodaysFile() const { return folder_.Path() + "/Log/m7host_20260105.log"; }

  rtl::VirtualClock clock_;
  rtl::testing::TempFolder folder_;
};

TEST_F(DebuggerTest, WritesEachKindOfLineWithTimeAndLevel) {
  auto debugger = MakeDebugger();
  debugger->Enter("TfrmDwckzhgl.deleteData", "");
  // 1234 ms takes 09:00:00.000 to 09:00:01.234, which shows that the time is read at each call and
  // not once at construction.
  clock_.Advance(1234);
  debugger->Information("保存后检查数据", "", 0);
  // The number selects the level: 0 Information, 1 Notice, 2 Warning, and an unknown one such as
  // 77 falls back to Information. The second text follows " | " only when it is not empty.
  debugger->Information("low disk", "drive D", 2);
  debugger->Information("odd level", "", 77);
  debugger->Information("noted", "", 1);
  // Both error calls write [Error] whatever number they get, here 0 and 2.
  debugger->ErrorW("[TfrmDwckzhgl.deleteData]连接超时", "", 0);
  debugger->ErrorA("plain error", "", 2);
  debugger->Leave("TfrmDwckzhgl.deleteData", "");

  EXPECT_EQ(Lines(TodaysFile()), (std::vector<std::string>{
                                     "2026-01-05 09:00:00.000 [Enter] TfrmDwckzhgl.deleteData",
                                     "2026-01-05 09:00:01.234 [Information] 保存后检查数据",
                                     "2026-01-05 09:00:01.234 [Warning] low disk | drive D",
                                     "2026-01-05 09:00:01.234 [Information] odd level",
                                     "2026-01-05 09:00:01.234 [Notice] noted",
                                     "2026-01-05 09:00:01.234 [Error] [TfrmDwckzhgl.deleteData]连接超时",
                                     "2026-01-05 09:00:01.234 [Error] plain error",
                                     "2026-01-05 09:00:01.234 [Leave] TfrmDwckzhgl.deleteData",
                                 }));
}

TEST_F(DebuggerTest, DisabledSinkWritesOnlyErrors) {
  auto debugger = MakeDebugger(false);
  EXPECT_FALSE(debugger->IsEnabled());
  debugger->Enter("A.B", "");
  debugger->Information("hidden", "", 0);
  debugger->Leave("A.B", "");
  debugger->ErrorA("shown", "", 0);
  // The switch acts on the existing object at once. What was suppressed before is dropped, not
  // held back: "hidden" never turns up.
  debugger->SetEnabled(true);
  debugger->Information("now shown", "", 0);

  EXPECT_EQ(Lines(TodaysFile()), (std::vector<std::string>{"2026-01-05 09:00:00.000 [Error] shown",
                                                           "2026-01-05 09:00:00.000 [Information] now shown"}));
}

TEST_F(DebuggerTest, StartsANewFileEachDayAndKeepsOneCallOnOneLine) {
  auto debugger = MakeDebugger();
  // CR and LF each become one space, hence two spaces between "first" and "second" but one between
  // "a" and "b".
  debugger->Information("first\r\nsecond", "a\nb", 0);
  // 15 hours less 1 ms lead from 09:00 to the last millisecond of the day; the next 1 ms crosses
  // midnight, and the same debugger must change files.
  clock_.Advance(15 * 3600 * 1000 - 1);  // 23:59:59.999
  debugger->Information("late", "", 0);
  clock_.Advance(1);
  debugger->Information("next day", "", 0);

  EXPECT_EQ(Lines(TodaysFile()),
            (std::vector<std::string>{"2026-01-05 09:00:00.000 [Information] first  second | a b",
                                      "2026-01-05 23:59:59.999 [Information] late"}));
  EXPECT_EQ(Lines(folder_.Path() + "/Log/m7host_20260106.log"),
            (std::vector<std::string>{"2026-01-06 00:00:00.000 [Information] next day"}));
}

TEST_F(DebuggerTest, LinesFromManyThreadsStayWhole) {
  auto debugger = MakeDebugger();
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while threads run. The other captures
    // outlive the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLinesEach; ++i) debugger->Information("thread " + std::to_string(t) + " line", "", 0);
    });
  }
  for (auto& thread : threads) thread.join();

  auto lines = Lines(TodaysFile());
  // 4 * 200 = 800 lines. Two lines run together could still pass the prefix and suffix check
  // below, but they would lower this count.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
  for (const auto& line : lines) {
    EXPECT_TRUE(line.starts_with("2026-01-05 09:00:00.000 [Information] thread ") && line.ends_with(" line")) << line;
  }
}

TEST_F(DebuggerTest, ALineTornByAnEarlierRunIsNotContinued) {
  // What a full disk or a kill leaves: the last line cut short, with no line end.
  std::filesystem::create_directories(folder_.Path() + "/Log");
  // The seeded file ends in "[Inf" without a line end. One "\n" must be added before the first new
  // line, and none before the second.
  rtl::testing::WriteBytes(TodaysFile(), "2026-01-05 08:59:59.000 [Information] whole\n2026-01-05 08:59:59.500 [Inf");
  auto debugger = MakeDebugger();
  debugger->Information("next run", "", 0);
  debugger->Information("and on", "", 0);
  EXPECT_EQ(ReadBytes(TodaysFile()),
            "2026-01-05 08:59:59.000 [Information] whole\n2026-01-05 08:59:59.500 [Inf\n"
            "2026-01-05 09:00:00.000 [Information] next run\n2026-01-05 09:00:00.000 [Information] and on\n");
}

TEST_F(DebuggerTest, AFolderThatCannotBeMadeDropsLinesQuietly) {
  // A plain file holding the folder's name makes creation fail for any user, which taking away
  // permissions would not do for root.
  rtl::testing::WriteBytes(folder_.Path() + "/Log", "a file where the folder should be");
  auto debugger = MakeDebugger();
  EXPECT_NO_THROW(debugger->ErrorA("lost", "", 0));
  EXPECT_EQ(ReadBytes(folder_.Path() + "/Log"), "a file where the folder should be");
}

TEST_F(DebuggerTest, LogFilesAndTheirFoldersAreTheUsersOnly) {
  // The umask belongs to the whole process, so the old value is put back after the write. Fixing
  // it at 022 keeps the result independent of the environment.
  const mode_t umask = ::umask(022);  // the common default, which leaves files readable by all
  auto debugger = rtl::MakeCom<host::Debugger>(host::DebuggerSettings{folder_.Path() + "/App/Log", "m7host", true});
  debugger->ErrorA("身份证号 440301199001011234 查询失败", "", 0);
  ::umask(umask);
  const std::string file = folder_.Path() + "/App/Log/m7host_20260105.log";
  ASSERT_EQ(Lines(file).size(), 1u);
  // The parent App is checked too, since the debugger has to create both levels.
  for (const auto& [path, mode] : {std::pair{folder_.Path() + "/App", 0700u}, {folder_.Path() + "/App/Log", 0700u},
                                   {file, 0600u}}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask removes the file type bits, leaving the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, mode) << path;
  }
}

}  // namespace
