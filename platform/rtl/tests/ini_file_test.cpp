/*
 * Checks IniFile against real files in a temporary folder. Most tests write exact bytes, read or
 * edit through an IniFile, then compare values or the whole file, so that untouched lines, line
 * breaks and encoding are held to the byte. The later tests cover refused writes, file errors,
 * several processes writing at once, a writer killed half way, and file modes and links. The
 * fixture gives each test a folder of its own, so tests share no file.
 */
#include "rtl/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "rtl/exception.h"
#include "rtl/string_list.h"
#include "list_lines.h"
#include "test_files.h"

namespace rtl {
namespace {

using namespace testing;  // the support headers of this folder

// Written with a leading :: because a bare "testing" here means the support namespace of this
// folder, not the one of GoogleTest.
class IniFileTest : public ::testing::Test {
protected:
  // Puts the file in place before the object is made, so the tests do not depend on when IniFile
  // first reads it.
  IniFile WithText(std::string_view text) {
    WriteBytes(path_, text);
    return IniFile(path_);
  }
  std::string FileText() const { return ReadBytes(path_); }

  TempFolder folder_;
  // Must stay below folder_: members are initialised in the order declared, and this one calls
  // folder_.
  std::string path_ = folder_.File("settings.ini");
};

// Holds each irregular form once: a key before any section, comments, quotes that match or do not,
// a line without '=', a repeated key and a repeated section.
constexpr std::string_view kSample =
    "\xEF\xBB\xBF"  // UTF-8, as the byte order mark says
    "orphan=before any section\r\n"
    "; leading comment\r\n"
    "[Server]\r\n"
    "  Host = example.org  \r\n"
    "Port=8080\r\n"
    "Empty=\r\n"
    "; Commented=1\r\n"
    "#Hashed=1\r\n"
    "Double=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"x'\r\n"
    "Lone=\"\r\n"
    "no equals sign\r\n"
    "port=9999\r\n"
    "\r\n"
    "[ 中文节 ]\r\n"
    "名称=值=含等号\r\n"
    "[Blank]\r\n"
    "[server]\r\n"
    "Extra=hidden by the first section\r\n";

TEST_F(IniFileTest, ReadsCaselessTrimmedFirstOccurrences) {
  IniFile ini = WithText(kSample);
  struct Case {
    std::string section, key, expected;
  };
  // The first match wins for sections as for keys, so Extra in the second [server] is not found
  // and port=9999 stays hidden. Quotes go only when both ends match, and the blanks inside them
  // stay. A value runs from the first '=' on, so later ones belong to it.
  const Case cases[] = {
      {"Server", "Host", "example.org"},
      {"SERVER", "host", "example.org"},
      {" server ", " PORT ", "8080"},
      {"Server", "Empty", ""},
      {"Server", "Commented", "default"},
      {"Server", "#Hashed", "1"},  // only ';' starts a comment
      {"Server", "Double", "  spaced  "},
      {"Server", "Single", "x"},
      {"Server", "Mismatched", "\"x'"},
      {"Server", "Lone", "\""},
      {"Server", "Extra", "default"},
      {"Server", "orphan", "default"},
      {"中文节", "名称", "值=含等号"},
      {"Missing", "Host", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_TRUE(ini.ValueExists("server", "EMPTY"));
  EXPECT_FALSE(ini.ValueExists("Server", "Commented"));
}

TEST_F(IniFileTest, ListsSectionsKeysAndValues) {
  IniFile ini = WithText(kSample);
  StringList list;
  // A leftover line, to show that reading replaces the content of the list.
  list.Add("stale");
  ini.ReadSections(list);
  // The repeated [server] is not listed again, and the blanks inside [ 中文节 ] are trimmed.
  EXPECT_EQ(LinesOf(list), (Lines{"Server", "中文节", "Blank"}));
  ini.ReadSection("server", list);
  // Port appears once although two lines set it; the line without '=' is no key.
  EXPECT_EQ(LinesOf(list), (Lines{"Host", "Port", "Empty", "#Hashed", "Double", "Single", "Mismatched", "Lone"}));
  ini.ReadSectionValues("SERVER", list);
  // Values come out as ReadString gives them, without their quotes.
  EXPECT_EQ(LinesOf(list), (Lines{"Host=example.org", "Port=8080", "Empty=", "#Hashed=1", "Double=  spaced  ",
                                  "Single=x", "Mismatched=\"x'", "Lone=\""}));
  ini.ReadSection("Missing", list);
  EXPECT_EQ(list.Count(), 0);

  EXPECT_TRUE(ini.SectionExists("server"));
  EXPECT_TRUE(ini.SectionExists("中文节"));
  EXPECT_FALSE(ini.SectionExists("Blank"));  // a header without keys
  EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST_F(IniFileTest, ReadsNumbersAndBooleansAsTheOriginal) {
  IniFile ini = WithText(
      "[N]\n"
      "dec=42\nneg=-7\nplus=+3\ndollar=$1F\nhex=0x1f\nmixed=12abc\nempty=\nbig=2147483648\n"
      "min=-2147483648\nallbits=$FFFFFFFF\nword=true\nfive=5\nzero=0\n"
      "half=1.5\nsci=-2.25e2\nlead=.5\nbad=1,5\ninf=inf\n");
  struct IntCase {
    std::string key;
    int expected;
  };
  // -99 is the default, returned for whatever is not a whole 32-bit number. 2147483648 is one
  // above the largest int and is refused, while $FFFFFFFF is taken as a bit pattern and gives -1.
  const IntCase ints[] = {
      {"dec", 42},    {"neg", -7},      {"plus", 3},        {"dollar", 31},       {"hex", 31},
      {"mixed", -99}, {"empty", -99},   {"big", -99},       {"min", INT_MIN},     {"allbits", -1},
      {"word", -99},  {"missing", -99},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(ini.ReadInteger("N", c.key, -99), c.expected) << c.key;
  }
  struct BoolCase {
    std::string key;
    bool whenDefaultFalse, whenDefaultTrue;
  };
  // Reading with both defaults tells a stored value from a fallback. Any number but zero is true,
  // and the word "true" is no number, so it yields the default.
  const BoolCase bools[] = {
      {"zero", false, false}, {"dec", true, true},  {"five", true, true},
      {"neg", true, true},    {"word", false, true}, {"missing", false, true},
  };
  for (const BoolCase& c : bools) {
    EXPECT_EQ(ini.ReadBool("N", c.key, false), c.whenDefaultFalse) << c.key;
    EXPECT_EQ(ini.ReadBool("N", c.key, true), c.whenDefaultTrue) << c.key;
  }
  struct FloatCase {
    std::string key;
    double expected;
  };
  // -1.0 is the default. "1,5" is refused since only a point separates decimals, and "inf"
  // although it names a floating value.
  const FloatCase floats[] = {
      {"half", 1.5}, {"sci", -225.0}, {"lead", 0.5}, {"dec", 42.0},
      {"bad", -1.0}, {"inf", -1.0},   {"word", -1.0}, {"empty", -1.0},
  };
  for (const FloatCase& c : floats) {
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", c.key, -1.0), c.expected) << c.key;
  }
}

TEST_F(IniFileTest, WritesNumbersBooleansAndFloatsInTheOriginalForm) {
  IniFile ini(path_);
  ini.WriteInteger("V", "int", -12);
  ini.WriteBool("V", "yes", true);
  ini.WriteBool("V", "no", false);
  struct Case {
    double value;
    std::string text;
  };
  // The text serves as both key and expected value. Fifteen significant digits are written, and
  // the exponent form starts at 1e15 and again below 0.0001.
  const Case floats[] = {
      {1.5, "1.5"},          {0.1, "0.1"},    {-2.0, "-2"},
      {1e20, "1E20"},        {1e15, "1E15"},  {123456789012345.0, "123456789012345"},
      {0.0001, "0.0001"},    {0.00001, "1E-5"}, {1.0 / 3.0, "0.333333333333333"},
  };
  // Grows along with the writes, so the final comparison also proves that new keys go to the end
  // of their section, in order.
  std::string expected = "[V]\r\nint=-12\r\nyes=1\r\nno=0\r\n";
  for (const Case& c : floats) {
    ini.WriteFloat("V", c.text, c.value);
    expected += c.text + "=" + c.text + "\r\n";
  }
  EXPECT_EQ(FileText(), expected);
  EXPECT_EQ(ini.ReadInteger("V", "int", 0), -12);
  EXPECT_TRUE(ini.ReadBool("V", "yes", false));
}

TEST_F(IniFileTest, EditsKeepUntouchedLinesCommentsAndLineBreaks) {
  IniFile ini = WithText(
      "; settings\n"
      "[A]\n"
      "x = 1 ; not a comment\n"
      "# note\n"
      "y=2\n"
      "\n"
      "; about B\n"
      "[B]\n"
      "z=3\n");
  ini.WriteString("a", "X", "10");  // replaced in place, the key keeps its spelling
  // The blank line and the comment after it therefore stay next to [B].
  ini.WriteString("A", "new", "n");  // after the last key of A
  ini.WriteString("C", "c", "");     // a new section at the end
  // The blanks are written as given, but a read trims them, as the check below shows.
  ini.WriteString("B", "z", " padded ");
  EXPECT_EQ(FileText(),
            "; settings\n"
            "[A]\n"
            "x=10\n"
            "# note\n"
            "y=2\n"
            "new=n\n"
            "\n"
            "; about B\n"
            "[B]\n"
            "z= padded \n"
            "[C]\n"
            "c=\n");
  EXPECT_EQ(ini.ReadString("B", "z", ""), "padded");
  EXPECT_EQ(ini.ReadString("C", "c", "default"), "");

  ini.DeleteKey("a", "Y");
  // Removes the header and its lines up to the next header. "; about B" stays because it stands
  // above the header, among the lines of A.
  ini.EraseSection("b");
  EXPECT_EQ(FileText(),
            "; settings\n"
            "[A]\n"
            "x=10\n"
            "# note\n"
            "new=n\n"
            "\n"
            "; about B\n"
            "[C]\n"
            "c=\n");
}

TEST_F(IniFileTest, SeveralKeysOfASectionGoInOneWrite) {
  IniFile ini = WithText("[Info]\r\nSize=1\r\n");
  // One call can both replace a key, which keeps its spelling and place, and append another.
  ini.WriteStrings("info", {{"size", "10"}, {"Status", "0"}});
  EXPECT_EQ(FileText(), "[Info]\r\nSize=10\r\nStatus=0\r\n");
  ini.WriteStrings("New", {{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(ini.ReadString("new", "b", ""), "2");
}

TEST_F(IniFileTest, EraseAndDeleteRemoveEveryOccurrence) {
  IniFile ini = WithText("[S]\r\nk=1\r\nK=2\r\n[T]\r\nk=3\r\n[s]\r\nk=4\r\n");
  // Both spellings go from the first [S], but k=4 stays: a key is deleted only in the section that
  // reads would find.
  ini.DeleteKey("S", "k");
  EXPECT_EQ(FileText(), "[S]\r\n[T]\r\nk=3\r\n[s]\r\nk=4\r\n");
  // Erasing, unlike DeleteKey, removes every section of that name.
  ini.EraseSection("S");
  EXPECT_EQ(FileText(), "[T]\r\nk=3\r\n");
}

TEST_F(IniFileTest, KeepsTheEncodingTheFileWasFoundIn) {
  // [设置] 名称=中 in each encoding, then 城市=北京 added: bytes as python3 encodes the text.
  struct Case {
    std::string before;
    std::string after;
  };
  // The rows are GBK without a mark, UTF-8 with its mark and UTF-16 little-endian with its mark.
  // Each result is the old bytes plus one line in the same encoding, so nothing already there is
  // rewritten differently.
  const Case cases[] = {
      {"5B C9 E8 D6 C3 5D 0D 0A C3 FB B3 C6 3D D6 D0 0D 0A",
       "5B C9 E8 D6 C3 5D 0D 0A C3 FB B3 C6 3D D6 D0 0D 0A B3 C7 CA D0 3D B1 B1 BE A9 0D 0A"},
      {"EF BB BF 5B E8 AE BE E7 BD AE 5D 0D 0A E5 90 8D E7 A7 B0 3D E4 B8 AD 0D 0A",
       "EF BB BF 5B E8 AE BE E7 BD AE 5D 0D 0A E5 90 8D E7 A7 B0 3D E4 B8 AD 0D 0A E5 9F 8E E5 B8 82 3D E5 "
       "8C 97 E4 BA AC 0D 0A"},
      {"FF FE 5B 00 BE 8B 6E 7F 5D 00 0D 00 0A 00 0D 54 F0 79 3D 00 2D 4E 0D 00 0A 00",
       "FF FE 5B 00 BE 8B 6E 7F 5D 00 0D 00 0A 00 0D 54 F0 79 3D 00 2D 4E 0D 00 0A 00 CE 57 02 5E 3D 00 17 53 "
       "AC 4E 0D 00 0A 00"},
  };
  for (const Case& c : cases) {
    IniFile ini = WithText(FromHex(c.before));
    EXPECT_EQ(ini.ReadString("设置", "名称", ""), "中");
    ini.WriteString("设置", "城市", "北京");
    EXPECT_EQ(ToHex(FileText()), c.after);
    EXPECT_EQ(ini.ReadString("设置", "城市", ""), "北京");
  }
}

// A file without a byte order mark is GBK, read back intact after a write that stays GBK: also where its
// bytes are valid UTF-8 ([S] 失业=钱 is CA A7 D2 B5 3D C7 AE), and with characters of the user-defined
// areas (AA A1 is U+E000, A7 A0 is U+E765). 城市 is B3 C7 CA D0.
TEST_F(IniFileTest, GbkFilesStayGbk) {
  struct Case {
    std::string before;
    std::string key, value, written;
    std::string after;
  };
  const Case cases[] = {
      {"5B 53 5D 0D 0A CA A7 D2 B5 3D C7 AE 0D 0A", "失业", "钱", "北京",
       "5B 53 5D 0D 0A CA A7 D2 B5 3D C7 AE 0D 0A B3 C7 CA D0 3D B1 B1 BE A9 0D 0A"},
      {"5B 53 5D 0D 0A 6B 3D AA A1 0D 0A", "k", "\uE000", "\uE765",
       "5B 53 5D 0D 0A 6B 3D AA A1 0D 0A B3 C7 CA D0 3D A7 A0 0D 0A"},
  };
  for (const Case& c : cases) {
    IniFile ini = WithText(FromHex(c.before));
    EXPECT_EQ(ini.ReadString("S", c.key, ""), c.value) << c.before;
    ini.WriteString("S", "城市", c.written);
    EXPECT_EQ(ToHex(FileText()), c.after);
    // Read again because the added line must not change how the older bytes are understood.
    EXPECT_EQ(ini.ReadString("S", c.key, ""), c.value) << c.before;
  }
}

TEST_F(IniFileTest, ANewFileIsGbk) {
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("设置", "名称", "none"), "none");
  // Removing from a file that does not exist is no error and must not create it; only the write
  // below does.
  ini.EraseSection("设置");
  ini.DeleteKey("设置", "名称");
  EXPECT_FALSE(std::filesystem::exists(path_));
  ini.WriteString("设置", "名称", "中");
  EXPECT_EQ(ToHex(FileText()), "5B C9 E8 D6 C3 5D 0D 0A C3 FB B3 C6 3D D6 D0 0D 0A");
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAsItWas) {
  // Valid content to begin with, so that any change made by a refused write shows up in the last
  // comparison.
  const std::string gbk = FromHex("5B 53 5D 0D 0A 6B 3D D6 D0 0D 0A");  // [S] k=中 in GBK
  IniFile ini = WithText(gbk);
  EXPECT_THROW(ini.WriteString("S", "k", "😀"), EConvertError);  // GBK has no emoji
  // Section, key and value that would not read back as written: a line break would start a new
  // line, '=' in a key would move the split, a key starting with '[' would look like a header, and
  // ']' would end the section name early.
  const std::string bad[][3] = {
      {"S", "k", "two\r\nlines"}, {"S", "a=b", "v"}, {"S", "", "v"}, {"S", "[x", "v"},
      {"a]b", "k", "v"},          {"", "k", "v"},    {"S\n", "k", "v"},
  };
  for (const auto& b : bad) {
    EXPECT_THROW(ini.WriteString(b[0], b[1], b[2]), EConvertError) << b[0] << "/" << b[1];
  }
  EXPECT_EQ(ToHex(FileText()), ToHex(gbk));
}

TEST_F(IniFileTest, UnreadableAndUnwritablePlacesRaiseFileErrors) {
  WriteBytes(folder_.File("plain"), "x");
  IniFile underAFile(folder_.File("plain/settings.ini"));
  EXPECT_EQ(underAFile.ReadString("S", "k", "d"), "d");  // cannot exist: reads as empty
  try {
    underAFile.WriteString("S", "k", "v");
    FAIL() << "written under a plain file";
  } catch (const EFileError& e) {
    // The message must name the file in quotes, so that a user can tell which one failed.
    EXPECT_NE(std::string(e.what()).find("\"" + folder_.File("plain/settings.ini") + "\""), std::string::npos);
  }
  // The path exists but is no file. That raises an error and does not pass for an empty file,
  // unlike the missing path above.
  IniFile folderItself(folder_.Path());
  EXPECT_THROW(folderItself.ReadString("S", "k", "d"), EFileError);
}

// Writers in several processes, two threads each, write distinct keys of one file at once: each write
// re-reads the file under the lock, so every key survives.
TEST_F(IniFileTest, ConcurrentWritersInProcessesAndThreadsKeepEveryKey) {
  constexpr int kProcesses = 3;
  constexpr int kThreads = 2;
  constexpr int kKeys = 40;
  // Gives each write its own name, such as p2t1k39, so a lost update shows as a missing key.
  auto keyOf = [](int process, int thread, int key) {
    return "p" + std::to_string(process) + "t" + std::to_string(thread) + "k" + std::to_string(key);
  };
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    // Threads are started only after the fork, since a child gets a copy of the calling thread
    // alone.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Atomic because either thread may set it while the other runs.
      std::atomic<bool> failed{false};
      std::vector<std::thread> threads;
      for (int thread = 0; thread < kThreads; ++thread) {
        // The thread number is captured by value, as the loop changes it while threads run. The
        // rest may be captured by reference because the threads are joined before it goes away.
        threads.emplace_back([&, thread] {
          try {
            // Each thread has its own object, so nothing but the file and its lock can keep the
            // writers apart.
            IniFile ini(path_);
            for (int key = 0; key < kKeys; ++key) ini.WriteString("S", keyOf(process, thread, key), "v");
          } catch (const Exception&) {
            // An exception leaving a thread would end the whole process, so it is passed on
            // through the exit code instead.
            failed = true;
          }
        });
      }
      for (std::thread& thread : threads) thread.join();
      // Leaves without running destructors or exit handlers, so the child does not tear down its
      // copy of the fixture or go on as a second test runner.
      std::_Exit(failed ? 1 : 0);
    }
    children.push_back(pid);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that died from a signal has no exit code to trust, so both conditions are needed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IniFile ini(path_);
  StringList keys;
  ini.ReadSection("S", keys);
  // 3 processes, 2 threads and 40 keys make 240.
  EXPECT_EQ(keys.Count(), kProcesses * kThreads * kKeys);  // distinct names: all of them
  // No lock or temporary file may remain beside it.
  EXPECT_EQ(folder_.Listing(), "settings.ini");
}

// Run in a child: a file size limit kills the process (SIGXFSZ) half way through its temporary file.
[[noreturn]] void DieWritingUnderASizeLimit(const std::string& path) {
  // The signal would otherwise be able to leave a core dump behind.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // Only the soft limit is lowered, to 4096 bytes. The value below has 100,000, so the write
  // crosses the limit and the default action of the signal ends the process.
  const rlimit small{4096, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &small);
  IniFile(path).WriteString("S", "big", std::string(100000, 'n'));
  // Reached only if the write was not stopped; the normal exit then fails the caller's check for a
  // signal.
  std::_Exit(0);
}

TEST_F(IniFileTest, TheNextWriteRemovesAKilledWritersTemporaryFile) {
  IniFile ini = WithText("[S]\r\nk=1\r\n");
  // The statement runs in a child process, so the limits do not touch this one. The empty pattern
  // accepts any error output.
  EXPECT_EXIT(DieWritingUnderASizeLimit(path_), ::testing::KilledBySignal(SIGXFSZ), "");
  // Makes sure that there is something to clean up, without which the check after the next write
  // would prove nothing.
  EXPECT_NE(folder_.Listing(), "settings.ini");  // what the killed writer left
  ini.WriteString("S", "k", "2");
  EXPECT_EQ(folder_.Listing(), "settings.ini");
  // There is no "big" key: the unfinished write never reached the file itself.
  EXPECT_EQ(FileText(), "[S]\r\nk=2\r\n");
}

// Returns the permission bits with the set-id and sticky bits, without the file type. If stat
// fails, the zeroed struct gives 0, which matches no mode expected here.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST_F(IniFileTest, NewFilesArePrivateAndLinksAreWrittenThrough) {
  IniFile ini(path_);
  ini.WriteString("S", "k", "1");
  // Only the owner may read or write a file that IniFile creates.
  EXPECT_EQ(ModeOf(path_), 0600u);
  ::chmod(path_.c_str(), 0640);
  ini.WriteString("S", "k", "2");
  EXPECT_EQ(ModeOf(path_), 0640u);  // an existing file keeps its mode

  std::filesystem::create_directory(folder_.File("real"));
  WriteBytes(folder_.File("real/target.ini"), "[S]\r\nk=1\r\n");
  // The target is relative, so it is resolved from the folder that holds the link.
  std::filesystem::create_symlink("real/target.ini", folder_.File("link.ini"));
  IniFile(folder_.File("link.ini")).WriteString("S", "k", "through the link");
  // Replacing the path by a new file would have turned the link into a plain file and left the
  // target unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File("link.ini")));
  EXPECT_EQ(ReadBytes(folder_.File("real/target.ini")), "[S]\r\nk=through the link\r\n");
  EXPECT_EQ(folder_.Listing(), "link.ini real settings.ini");
  // The target is the only entry, so no temporary file is left in its folder either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.File("real")), {}), 1);
}

}  // namespace
}  // namespace rtl
