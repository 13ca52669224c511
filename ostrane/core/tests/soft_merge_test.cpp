// Which edition runs, whether the other one is installed and in which version, merge mode, and what is
// done to the other edition: starting it, embedding its window, ending its programs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ostrane/core/sealed_text.h"
#include "ostrane/core/soft_merge.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "win/kernel_object.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/thread_ids.h"
#include "win/wait.h"
#include "win/window.h"
#include "win/window_class.h"

namespace ostrane {
namespace {

// Checks the merge of two editions from the inside out. The first tests call the plain rules with
// tables of inputs: edition, merge handle, area list and sealed text. The SoftMergeTest fixture
// then builds two installations in temporary folders, linked by a registry file, and drives a
// TSoftMerge through finding, versioning, starting, embedding and ending the other edition. The
// last tests cover the ending of processes, where the test program itself is the target and so
// runs in a child process.
TEST(SoftMergeRulesTest, TheEditionFollowsTheProgramThenTheModuleFolder) {
  rtl::testing::TempFolder folder;
  // For the last case: neither its program name nor its folder path names an edition, so the
  // presence of this file decides for the employer.
  std::ofstream(folder.Path() + "/orlisk_sb").put('x');
  struct Case {
    std::string program, moduleFolder;
    int edition;
  } cases[] = {
      {"/opt/a/orlisk_sbds", "/opt/AppModules/MIREX/", kAgentEdition},
      {"/opt/a/orlisk_sb", "/opt/AppModules/VORIN/", kEmployerEdition},
      {"/opt/a/m7host", "/opt/AppModules/mirex/", kEmployerEdition},
      {"/opt/a/m7host", "C:\\Jex\\AppModules\\MIREX\\", kEmployerEdition},
      {"/opt/a/m7host", "/opt/AppModules/VORIN/", kAgentEdition},
      {"/opt/a/m7host", folder.Path() + "/", kEmployerEdition},
  };
  // The program name outranks the folder: orlisk_sbds is the agent edition even under MIREX. For
  // m7host the folder decides, in either letter case and with either kind of separator.
  for (const Case& c : cases) EXPECT_EQ(EditionOf(c.program, c.moduleFolder), c.edition) << c.program << " " << c.moduleFolder;
}

TEST(SoftMergeRulesTest, TheBuiltHostsFolderIsTheEmployerInstallation) {
  // The plug-ins lie beside the host program, which is there under the employer edition's name too: the
  // edition is 2 and its regional switches are read from the sample under "AppModules\MIREX\".
  const std::string bin = std::string(M7_BIN_DIR) + "/";
  EXPECT_EQ(EditionOf(bin + "m7host", bin), kEmployerEdition);
  EXPECT_TRUE(std::filesystem::exists(bin + "AppModules/MIREX/AppComs/Difference/Differ.json"));
}

// Only digits may stand between "=" and ";", so "12a;" gives 0 and not 12, and a missing semicolon
// gives 0 as well. The name is case-sensitive, may start in the middle of a parameter, and the
// first match wins.
TEST(SoftMergeRulesTest, TheMergeHandleIsTheNumberBeforeTheSemicolon) {
  struct Case {
    std::vector<std::string> params;
    intptr_t handle;
  } cases[] = {
      {{"a", "RunWithMerge=4660;"}, 4660},
      {{"RunWithMerge=12;RunWithMerge=13;"}, 12},
      {{"xRunWithMerge=77;tail"}, 77},
      {{"RunWithMerge=0;"}, 0},
      {{"RunWithMerge=4660"}, 0},
      {{"RunWithMerge=;"}, 0},
      {{"RunWithMerge=12a;"}, 0},
      {{"runwithmerge=12;"}, 0},
      {{"RunWithMerge=1;", "RunWithMerge=2;"}, 1},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeHostHandleOf(c.params), c.handle) << ::testing::PrintToString(c.params);
}

TEST(SoftMergeRulesTest, MergeModeComparesWholeAreaCodes) {
  // A handle other than 0 is enough by itself, even with the switch off. Without a handle the
  // switch must be on.
  EXPECT_TRUE(IsMergeModeFor(4660, false, "51", ""));
  EXPECT_FALSE(IsMergeModeFor(0, false, "", "51"));
  EXPECT_TRUE(IsMergeModeFor(0, true, "", ""));
  EXPECT_TRUE(IsMergeModeFor(0, true, "51", "4403,51"));
  EXPECT_TRUE(IsMergeModeFor(0, true, "4403", "4403,51"));
  // "5" and "44" are parts of the entries "51" and "4403". A plain substring search would wrongly
  // accept both.
  EXPECT_FALSE(IsMergeModeFor(0, true, "5", "4403,51"));
  EXPECT_FALSE(IsMergeModeFor(0, true, "44", "4403,51"));
}

// Sealed texts made with the openssl command: DES-ECB over the whole 8-byte blocks, the rest as it is.
TEST(SealedTextTest, OpensWhatTheDigestGuardsAndKeepsATailUnder8Bytes) {
  // 29 bytes: three encrypted blocks of 8 make 24, and the last 5 are the plain characters
  // "ON>xx".
  const std::string version = rtl::testing::FromHex(
      "79 1C 2B D9 FE CD 70 17 43 38 B9 DB FB 4A AE DF 21 2F B4 D0 B2 96 AA B6 4F 4E 3E 78 78");
  const std::string letters = rtl::testing::FromHex("25 61 DE A7 F4 F2 9E 6C 31 32 33 34 35");  // key "abc?????"
  struct Case {
    std::string name, sealed, key;
    int code;
    std::string plain;
  } cases[] = {
      {"full key", "76A2410032BCBCB779B7F40E6339A9F2" + version, "QrvoTM72BASKET", kSealedOpened,
       "<VERSION>V1.0.100</VERSION>xx"},
      {"short key padded with ?", "508AEA8F2BD4F0DAE8213179E14B65B3" + letters, "abc", kSealedOpened, "abcdefgh12345"},
      {"long key cut to 8", "508AEA8F2BD4F0DAE8213179E14B65B3" + letters, "abc?????tail", kSealedOpened,
       "abcdefgh12345"},
      {"lower-case digest", "508aea8f2bd4f0dae8213179e14b65b3" + letters, "abc", kSealedDigestMismatch, "(kept)"},
      {"changed body", "508AEA8F2BD4F0DAE8213179E14B65B3" + letters.substr(0, 12) + "6", "abc",
       kSealedDigestMismatch, "(kept)"},
      {"empty body", "D41D8CD98F00B204E9800998ECF8427E", "abc", kSealedOpened, ""},
      {"short text", "D41D8CD9", "abc", kSealedDigestMismatch, "(kept)"},
      {"unusable key", "508AEA8F2BD4F0DAE8213179E14B65B3" + letters, "\xff\xfe", kSealedDecryptFailed, "(kept)"},
  };
  // The digest is 32 upper-case hex digits in front of the body. It covers the unencrypted tail
  // too, so changing the final "5" to "6" is a mismatch. With a failure code the output keeps its
  // former text, while an empty body with the right digest opens and sets it to empty.
  for (const Case& c : cases) {
    std::string plain = "(kept)";
    EXPECT_EQ(DecryptCheckedText(c.sealed, c.key, plain), c.code) << c.name;
    EXPECT_EQ(plain, c.plain) << c.name;
  }
}

// An own installation (the application folder) and another edition's, found through the registry. The
// plug-in's module folder is one of the test's own, so this runs as the collecting-agent edition and
// the other one is the employer edition.
class SoftMergeTest : public ::testing::Test {
protected:
  // merge_ is constructed before this body runs, so its constructor sees neither the application
  // folder, the registry file nor the copied ostrane.ini; only its later calls do.
  SoftMergeTest() {
    win::SetApplicationFolder(own_.Path() + "/");
    win::SetRegistryFile(own_.Path() + "/registry");
    std::filesystem::create_directories(module_.Path());
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/config/ostrane.ini",
                               module_.Path() + "/ostrane.ini");
  }
  // Both settings are made through free functions and not on merge_, so they have to be cleared or
  // later tests would use folders that are gone.
  ~SoftMergeTest() override {
    win::SetApplicationFolder("");
    win::SetRegistryFile("");
  }

  // Creates missing folders and replaces a file that exists, so a test can call it again to change
  // a setting midway.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  void WriteDiffer(const std::string& json) { Write(own_.Path() + "/AppModules/VORIN/AppComs/Difference/Differ.json", json); }
  void WriteOwnArea(const std::string& area) {
    Write(own_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=" + area + "\r\n");
  }
  // Lays down what the search needs: the portal program, the edition's program and a registry
  // entry that leads to their folder. The start test passes a shell script as the program, hence
  // the execute permission.
  void InstallOther(const std::string& program = "x") {
    Write(other_.Path() + "/jexportalnew", "x");
    Write(other_.Path() + "/orlisk_sb", program);
    std::filesystem::permissions(other_.Path() + "/orlisk_sb", std::filesystem::perms::owner_all);
    // A failed ASSERT in a helper only leaves the helper; the test that called it goes on.
    ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22500100010000", "AppPath",
                                         other_.Path()));
  }
  // The other edition's app file holding the text, sealed with the openssl command under the key of
  // ostrane.ini.
  void WriteOtherAppFile(const std::string& plain) {
    const std::string folder = other_.Path() + "/AppComs/Main/";
    std::filesystem::create_directories(folder);
    // Rounds down to whole blocks: the 25 bytes of "<VERSION>V1.0.9</VERSION>" give 24 to encrypt
    // and one that is appended as it is.
    const size_t whole = plain.size() / 8 * 8;
    rtl::testing::WriteBytes(folder + "plain", plain.substr(0, whole));
    // Without -nopad openssl would append a padding block, and the body would no longer have the
    // expected length. Single DES comes from the legacy provider, and naming one provider means
    // the default one must be named as well.
    const auto run = rtl::testing::RunCommand(
        "openssl enc -des-ecb -K 5172766f544d3732 -nopad -provider legacy -provider default -in " +
        rtl::testing::ShellQuote(folder + "plain") + " -out " + rtl::testing::ShellQuote(folder + "cipher"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string body = rtl::testing::ReadBytes(folder + "cipher") + plain.substr(whole);
    // The body is binary and may hold zero bytes, which a shell argument cannot carry, so it
    // travels as hex and is turned back by xxd.
    const auto digest = rtl::testing::RunCommand("printf '%s' " + rtl::testing::ShellQuote(rtl::testing::ToHex(body)) +
                                                 " | xxd -r -p | openssl dgst -md5 -r");
    ASSERT_EQ(digest.exitCode, 0) << digest.output;
    std::string hex = digest.output.substr(0, 32);
    // openssl prints lower-case digits, and a lower-case digest counts as a mismatch.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    rtl::testing::WriteBytes(folder + "MIREXAppComs.app", hex + body);
  }

  rtl::testing::TempFolder own_;
  rtl::testing::TempFolder other_;
  rtl::testing::TempFolder module_;
  // Must stay below module_, whose path it uses: members are initialised in the order of their
  // declaration.
  TSoftMerge merge_{module_.Path() + "/"};
};

TEST_F(SoftMergeTest, TheSwitchIsOnOnlyForTheTextOne) {
  ASSERT_EQ(merge_.GetEdition(), kAgentEdition);
  EXPECT_FALSE(merge_.IsMergeSwitchOn());  // no file
  const std::pair<const char*, bool> cases[] = {{R"({"mergeSwitch":"1"})", true},
                                                {R"({"mergeSwitch":1})", false},
                                                {R"({"mergeSwitch":"0"})", false},
                                                {R"(["mergeSwitch","1"])", false},
                                                {"not json", false}};
  // The same object sees each new file, so the switch has to be read afresh on each call. A
  // number, an array or broken JSON means off and raises nothing.
  for (const auto& [json, on] : cases) {
    WriteDiffer(json);
    EXPECT_EQ(merge_.IsMergeSwitchOn(), on) << json;
  }
}

TEST_F(SoftMergeTest, WithoutTheOtherEditionNothingIsMerged) {
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403"})");
  WriteOwnArea("4403");
  EXPECT_FALSE(merge_.FindOtherEdition());
  EXPECT_EQ(merge_.GetOwnTitle(), "");
  // The switch is on and the own area is in the list, so the missing installation alone makes this
  // false.
  EXPECT_FALSE(merge_.IsMergedWithOther());
  // A key whose folder lacks the portal program does not count.
  Write(other_.Path() + "/orlisk_sb", "x");
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22500100010000", "AppPath",
                                       other_.Path()));
  EXPECT_FALSE(merge_.FindOtherEdition());
}

TEST_F(SoftMergeTest, TheOtherEditionFoundMergesByAreaList) {
  InstallOther();
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403,51"})");
  WriteOwnArea("51");
  EXPECT_TRUE(merge_.FindOtherEdition());
  EXPECT_EQ(merge_.GetOwnTitle(), "Dorrance");
  EXPECT_TRUE(merge_.IsMergeMode());
  EXPECT_TRUE(merge_.IsMergedWithOther());
  // The list now holds "5" and no longer "51", which ends the merge although the other edition is
  // still installed.
  WriteDiffer(R"({"mergeSwitch":"1","mergeSoft":"4403,5"})");
  EXPECT_FALSE(merge_.IsMergedWithOther());
}

TEST_F(SoftMergeTest, AnEmptyOwnAreaAnswersTrueOnlyOnTheFirstSearch) {
  InstallOther();
  WriteOwnArea("");
  EXPECT_TRUE(merge_.FindOtherEdition());
  EXPECT_FALSE(merge_.FindOtherEdition());
  EXPECT_FALSE(merge_.FindOtherEdition());
}

TEST_F(SoftMergeTest, TheOtherVersionIsComparedAsText) {
  EXPECT_FALSE(merge_.IsOtherVersionSupported());  // not installed
  InstallOther();
  WriteOwnArea("51");
  // A missing file raises, unlike a damaged one, which gives an empty version further down.
  EXPECT_THROW(merge_.GetOtherVersion(), rtl::Exception);  // found, but no app file
  const std::pair<std::string, bool> cases[] = {
      {"<APP><VERSION>V1.0.100</VERSION></APP>", true},  {"<VERSION>V1.0.050</VERSION>", true},
      {"<VERSION>V1.0.9</VERSION>", true},               {"<VERSION>V1.0.049</VERSION>", false},
      {"</VERSION>V1.0.100<VERSION>", false},            {"V1.0.100", false},
  };
  // The comparison goes character by character: "V1.0.9" passes because "9" sorts after "0",
  // although 9 is less than 50 as a number. "V1.0.050" is accepted and "V1.0.049" is not. Text
  // without the tags in the right order yields no version.
  for (const auto& [plain, supported] : cases) {
    WriteOtherAppFile(plain);
    EXPECT_EQ(merge_.IsOtherVersionSupported(), supported) << plain;
  }
  WriteOtherAppFile("<VERSION>V1.0.100</VERSION>");
  EXPECT_EQ(merge_.GetOtherVersion(), "V1.0.100");
  // A damaged file counts as no version.
  std::string sealed = rtl::testing::ReadBytes(other_.Path() + "/AppComs/Main/MIREXAppComs.app");
  // Flips one bit of the last byte. The text has 27 bytes, so this byte lies in the unencrypted
  // tail, where only the digest can reveal the change.
  sealed.back() ^= 1;
  rtl::testing::WriteBytes(other_.Path() + "/AppComs/Main/MIREXAppComs.app", sealed);
  EXPECT_EQ(merge_.GetOtherVersion(), "");
  EXPECT_FALSE(merge_.IsOtherVersionSupported());
}

TEST_F(SoftMergeTest, StartingTheOtherEditionHandsOverTheHostAndTheStaticSettings) {
  std::string error;
  // Nothing is installed yet, so the start fails and must explain itself in the error text.
  EXPECT_FALSE(merge_.StartOtherEdition(4660, error));
  EXPECT_NE(error, "");

  // The other program writes its arguments and its working folder.
  InstallOther("#!/bin/sh\necho \"$@ $(pwd)\" > started.tmp && mv started.tmp started\n");
  Write(own_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=51\r\nappType=1\r\n");
  Write(other_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=\r\nInnerVerType=7\r\n");
  error.clear();
  ASSERT_TRUE(merge_.StartOtherEdition(4660, error)) << error;
  const std::string started = other_.Path() + "/started";
  // The script writes to a temporary name and renames it when done, so the file is complete as
  // soon as it appears.
  ASSERT_TRUE(rtl::testing::AwaitFile(started));
  // The script's pwd may report the folder with symbolic links resolved, so the expected path is
  // resolved too.
  const std::string otherFolder = std::filesystem::canonical(other_.Path()).string();
  EXPECT_EQ(rtl::testing::ReadBytes(started), "RunWithMerge=4660; " + otherFolder + "\n");
  rtl::IniFile otherInfo(other_.Path() + "/AppComs/Main/JexStatic.cfg");
  // The other edition's area was empty, so the own settings were copied into its file.
  // InnerVerType, which the own file lacks, keeps its value.
  EXPECT_EQ(otherInfo.ReadString("StaticInfo", "areacode", "-"), "51");
  EXPECT_EQ(otherInfo.ReadString("StaticInfo", "appType", "-"), "1");
  EXPECT_EQ(otherInfo.ReadString("StaticInfo", "InnerVerType", "-"), "7");

  // An area code of its own keeps the other edition's settings as they are.
  Write(own_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=4403\r\n");
  // Removed so that the wait below sees the second start and not the file left by the first.
  std::filesystem::remove(started);
  ASSERT_TRUE(merge_.StartOtherEdition(1, error)) << error;
  ASSERT_TRUE(rtl::testing::AwaitFile(started));
  EXPECT_EQ(otherInfo.ReadString("StaticInfo", "areacode", "-"), "51");
}

TEST_F(SoftMergeTest, AnEmbeddedWindowBecomesAVisibleChildAtTheOrigin) {
  win::WNDCLASS wc;
  wc.lpszClassName = "SoftMergeEmbed";
  win::RegisterClass(wc);
  const win::HWND host =
      win::CreateWindowEx(0, "SoftMergeEmbed", "host", win::WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
  const win::HWND other =
      win::CreateWindowEx(0, "SoftMergeEmbed", "other", win::WS_CAPTION, 50, 60, 10, 10, 0, 0, 0, nullptr);
  merge_.EmbedWindow(640, 480, other, host);
  // The style is replaced as a whole: the caption bit the window was created with is gone, not
  // merely joined by the child bits.
  EXPECT_EQ(static_cast<win::DWORD>(win::GetWindowLong(other, win::GWL_STYLE)),
            win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN);
  EXPECT_EQ(win::GetParent(other), host);
  win::RECT rect{};
  win::GetWindowRect(other, &rect);
  win::RECT hostRect{};
  win::GetWindowRect(host, &hostRect);
  // Window rectangles are in screen coordinates, so the host's corner is subtracted to get the
  // position inside it.
  EXPECT_EQ(rect.left - hostRect.left, 0);
  EXPECT_EQ(rect.top - hostRect.top, 0);
  EXPECT_EQ(rect.right - rect.left, 640);
  EXPECT_EQ(rect.bottom - rect.top, 480);
  EXPECT_TRUE(win::IsWindowVisible(other));
  EXPECT_EQ(merge_.EmbedWidth(), 640);
  EXPECT_EQ(merge_.EmbedHeight(), 480);
  win::DestroyWindow(other);
  win::DestroyWindow(host);
}

TEST_F(SoftMergeTest, TheOtherEditionsFoldersCrossOver) {
  // The trailing separator has to go first: "/tmp/own" gives the parent "/tmp/", whereas
  // "/tmp/own/" would give the folder itself.
  const std::string parent = win::ExtractFilePath(win::ExcludeTrailingPathDelimiter(own_.Path() + "/"));
  EXPECT_EQ(merge_.GetOtherPortalDir(), parent + "JexPortal_SB\\");
  EXPECT_EQ(merge_.GetOtherSetupFile(), own_.Path() + "/Setup\\单位Halvenor.exe");
  // A module path with MIREX in it makes this object the employer edition, so the folder and
  // set-up file it names are those of the agent edition.
  TSoftMerge employer(module_.Path() + "/AppModules/MIREX/");
  EXPECT_EQ(employer.GetOtherPortalDir(), parent + "JexPortal_DS\\");
  EXPECT_EQ(employer.GetOtherSetupFile(), own_.Path() + "/Setup\\Dorrance.exe");
}

// A copy of a harmless program under a portal program's name, started by this process.
class PortalProgram {
public:
  explicit PortalProgram(const std::string& file) {
    std::filesystem::copy_file("/bin/sleep", file);
    // Sleeps for 30 seconds, which also limits how long the copy lives if nothing ends it.
    EXPECT_TRUE(win::CreateProcess(file, "jexportalsb1 30", "", &info_));
  }
  ~PortalProgram() {
    // Ends the program in case the test left it running, then gives back both handles received
    // from CreateProcess.
    win::TerminateProcess(info_.hProcess, 0);
    win::CloseHandle(info_.hProcess);
    win::CloseHandle(info_.hThread);
  }
  win::DWORD ExitCode() {
    // Waits for the end first, as an exit code asked for earlier would not be the final one.
    win::WaitForSingleObject(info_.hProcess, win::INFINITE);
    win::DWORD code = 0;
    win::GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  win::DWORD Id() const { return info_.dwProcessId; }

private:
  win::PROCESS_INFORMATION info_;
};

TEST_F(SoftMergeTest, TheOtherEditionsRunningPortalIsEndedWithMinusOne) {
  PortalProgram portal(module_.Path() + "/jexportalsb1");
  win::DWORD found = 0;
  // Only the bare program name counts: the folder, the letter case and the ".EXE" ending are all
  // ignored.
  EXPECT_TRUE(FindProcessByName("C:\\Elsewhere\\JEXPORTALSB1.EXE", found, 0, true));
  EXPECT_EQ(found, portal.Id());
  EXPECT_TRUE(FindProcessByName("JexPortalSB1.exe", found, 1, true));  // a child of this process
  EXPECT_FALSE(FindProcessByName("JexPortalSB1.exe", found, 2, true));
  EXPECT_FALSE(merge_.IsOtherPortalRunning());  // the other edition is not installed: nothing is ended

  InstallOther();
  WriteOwnArea("51");
  // This call does more than ask: it also ends the portal it finds, with -1, which reads as
  // 0xFFFFFFFF in an unsigned DWORD.
  EXPECT_TRUE(merge_.IsOtherPortalRunning());
  EXPECT_EQ(portal.ExitCode(), 0xFFFFFFFFu);
  // ExitCode above has waited for the process to end, so this second question cannot still find
  // it.
  EXPECT_FALSE(merge_.IsOtherPortalRunning());
}

TEST(FindProcessByNameTest, SkipsTheOwnProcessWhenAsked) {
  const std::string own = win::ExtractFileName(win::RunningProgramPath());
  win::DWORD found = 0;
  // Other copies of this test program may run at the same time (CTest runs each test in a process of its
  // own), so the match without skipping may be another copy; with skipping it is never this process.
  ASSERT_TRUE(FindProcessByName(own, found, 0, false));
  EXPECT_NE(found, 0u);
  // The id counts only together with a true result, since the call before may have left this
  // process's own id in the variable.
  EXPECT_FALSE(FindProcessByName(own, found, 0, true) && found == win::GetCurrentProcessId());
}

TEST(SoftMergeProcessTest, AVisibleWindowsProcessIsEndedWithMinusOneAndNothingElse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // earlier tests leave the process watcher's thread
  win::WNDCLASS wc;
  wc.lpszClassName = "SoftMergeKill";
  win::RegisterClass(wc);
  const win::HWND hidden = win::CreateWindowEx(0, "SoftMergeKill", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // These calls must do nothing: no window, a hidden one, an unused handle and a destroyed one.
  // The window belongs to this process, so a wrong kill would end the test program itself.
  TSoftMerge::KillWindowProcess(0);
  TSoftMerge::KillWindowProcess(hidden);
  TSoftMerge::KillWindowProcess(hidden + 1000);
  win::DestroyWindow(hidden);
  TSoftMerge::KillWindowProcess(hidden);  // stale now
  // The child process shows a window of its own and is ended through it. The exit code -1 is seen
  // as 255, as only its low 8 bits are kept; reaching _Exit(0) would mean that the window's
  // process was spared.
  EXPECT_EXIT(
      {
        const win::HWND shown =
            win::CreateWindowEx(0, "SoftMergeKill", "", win::WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
        TSoftMerge::KillWindowProcess(shown);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(255), "");
  // Ends the calling process with -1 as well, so it too has to run in a child.
  EXPECT_EXIT(TSoftMerge::TerminateSelf(), ::testing::ExitedWithCode(255), "");
}

}  // namespace
}  // namespace ostrane
