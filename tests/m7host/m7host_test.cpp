// The host program as a user starts it: in its built folder (or one linked from it, where a company logs in),
// and in an application folder with the test business views standing in for the business-views plug-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gateway_app.h"
#include "host/tests/host_test_support.h"
#include "host/tests/test_view.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/graphics/surface.h"
#include "win/kernel_object.h"
#include "win/mutex.h"
#include "win/registry.h"

namespace {

using host::testing::CommandResult;
using host::testing::RunCommand;
using host::testing::ShellQuote;
using ::testing::HasSubstr;

std::string Built(const std::string& file) { return std::string(M7_BIN_DIR) + "/" + file; }

CommandResult M7host(const std::string& arguments) { return RunCommand(ShellQuote(Built("m7host")) + " " + arguments); }

// The host program in an application folder linked from the built one: a run that logs the demo company in
// writes the company's local data there, so the built folder stays as built for the runs beside it. A dialog
// that no step reaches waits for a person: the time-out ends the program then.
CommandResult M7hostLinked(const rtl::testing::TempFolder& folder, const std::string& arguments) {
  const std::string app = folder.File("app");
  m7test::LinkBuiltFolder(app);
  std::filesystem::copy_file(Built("carravel.ini"), app + "/carravel.ini");
  return RunCommand("timeout 120 " + ShellQuote(app + "/m7host") + " " + arguments);
}

// The same on the demo scenario, with the simulator serving it as scripts/run starts it: a view opened by
// its menu code gets the gateway's system configuration.
CommandResult M7hostOnDemo(const rtl::testing::TempFolder& folder, const std::string& arguments) {
  const std::string demo = std::string(M7_SOURCE_DIR) + "/resources/scenarios/demo.json";
  m7test::GatewayProgram gateway(demo, folder.File("gateway.ready"));
  if (gateway.Url().empty()) return {1, "the gateway simulator did not start"};
  const std::string app = folder.File("app");
  m7test::LinkBuiltFolder(app);
  m7test::PointAppAsRun(app, gateway.Url(), gateway.Ca(), m7scenario::ComposedScenarioText(demo));
  return RunCommand("timeout 120 " + ShellQuote(app + "/m7host") + " --scenario " + ShellQuote(demo) + " " + arguments);
}

TEST(M7hostTest, SelfCheckPassesInAFolderAsBuilt) {
  rtl::testing::TempFolder folder;
  CommandResult run = M7hostLinked(folder, "--self-check");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: view centre libpravik.so opened"));
  EXPECT_THAT(run.output, HasSubstr("m7host: self-check passed"));
}

// The user-accounts view opened by its menu code in the built folder and pictured once its first load has
// run: under the frame's title strip the add button, then the header row, whose last three columns are
// one light cell (no line between them, a line under them).
TEST(M7hostTest, OpensTheUserAccountsViewWithTheMergedOperationHeader) {
  rtl::testing::TempFolder folder;
  const std::string png = folder.File("users.png");
  rtl::testing::WriteBytes(folder.File("wait.txt"), "wait 500\n");
  CommandResult run =
      M7hostOnDemo(folder, "--open 01-21-01-00 --script " + ShellQuote(folder.File("wait.txt")) + " --render " + ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: opened M7300-01-21-01-00"));
  // The demo company's data went into the linked folder, not into the built one.
  EXPECT_TRUE(std::filesystem::exists(folder.File("app/AppModules/MIREX/Data/Data_10114403000046211548.db")));
  vcl::Surface picture = vcl::Surface::LoadPng(png);
  const vcl::TColor header(15789033);
  const int headerTop = 28 + 56 + 20;
  const int operations = 20 + 80 + 150 + 150 + 120 + 200;
  for (int x = operations + 1; x < operations + 148; ++x) ASSERT_EQ(picture.Pixel(x, headerTop + 3), header) << x;
  EXPECT_EQ(picture.Pixel(operations + 75, headerTop + 39), vcl::TColor(13885144));
  EXPECT_EQ(picture.Pixel(operations - 1, headerTop + 3), vcl::TColor(13885144));
  // Under the header the first user's row (the demo world's accounts), the grid's current row.
  EXPECT_EQ(picture.Pixel(operations + 75, headerTop + 60), vcl::TColor(16640478));
}

// The regional library lies in the application folder, not in the module folder where the plug-ins look
// for it: the program links it there for its run, and takes the link away again. Run in a folder of its
// own, so that the link never shows in the built folder that the other tests' programs look in.
TEST(M7hostTest, ABareRunFindsTheRegionalLibraryAndLeavesTheFolderAsBuilt) {
  rtl::testing::TempFolder folder;
  const std::string app = folder.File("app");
  m7test::LinkBuiltFolder(app);
  const std::string link = app + "/AppModules/MIREX/Common/Base/libkelvane.so";
  std::filesystem::remove(link);
  std::filesystem::copy_file(Built("carravel.ini"), app + "/carravel.ini");
  CommandResult run = RunCommand("timeout 120 " + ShellQuote(app + "/m7host"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: loaded " + app + "/libcarravel.so"));
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("未找到模块Kelvane.dll")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// A click in an opened view shows a modal dialog: the script's next steps act on it until it closes (here
// with its close button), then on the view again.
TEST(M7hostTest, TheScriptActsOnAModalDialogOfAnOpenedView) {
  rtl::testing::TempFolder folder;
  const std::string dialog = folder.File("dialog.png");
  const std::string view = folder.File("view.png");
  rtl::testing::WriteBytes(folder.File("add.txt"), "wait 500\nclick btnAddUser\ntype edtUsername ab\nclick btnOk\n"
                                                   "render " + dialog + "\nclose\nrender " + view + "\n");
  CommandResult run = M7hostOnDemo(folder, "--open 01-21-01-00 --script " + ShellQuote(folder.File("add.txt")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: shown: 请输入4-12位数字、字母的账号。\n"));
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("新增成功")));
  EXPECT_EQ(vcl::Surface::LoadPng(dialog).Width(), 460);
  EXPECT_EQ(vcl::Surface::LoadPng(view).Width(), 1024);
}

TEST(M7hostTest, ABadCommandLineIsRefused) {
  CommandResult run = M7host("--frobnicate");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.output, HasSubstr("unknown option --frobnicate"));
}

// An application folder with the settings, the view centre, the test views as the business-views plug-in
// and the test plug-in as the base-services plug-in.
class M7hostFolderTest : public ::testing::Test {
protected:
  M7hostFolderTest() {
    std::filesystem::create_directories(folder_.File("resources/config"));
    std::filesystem::copy_file(host::testing::SettingsFile(), folder_.File("resources/config/host.ini"));
    Copy("libpravik.so", "libpravik.so");
    Copy("libtestviews.so", "libvelquor.so");
    Copy("libtestplugin.so", "libcarravel.so");
  }

  void Copy(const std::string& built, const std::string& as) {
    std::filesystem::copy_file(Built(built), folder_.File(as), std::filesystem::copy_options::overwrite_existing);
  }
  CommandResult Run(const std::string& arguments) {
    return M7host("--app-dir " + ShellQuote(folder_.Path()) + " " + arguments);
  }
  std::string File(const std::string& name, const std::string& content) {
    rtl::testing::WriteBytes(folder_.File(name), content);
    return ShellQuote(folder_.File(name));
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(M7hostFolderTest, OpensAViewAndActsOutADemoScript) {
  std::string scenario = File("scenario.json", R"({"company": {"djxh": "10114403000099990002"}, "answers": ["no"]})");
  std::string script = File("demo.txt", "render " + folder_.File("before.png") + "\nclick pbxMark\n");
  CommandResult run = Run("--scenario " + scenario + " --open 01-04-01-00 --script " + script + " --render " +
                          ShellQuote(folder_.File("after.png")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: company 10114403000099990002"));
  EXPECT_THAT(run.output, HasSubstr("m7host: loaded " + folder_.File("libcarravel.so")));
  EXPECT_THAT(run.output, HasSubstr("m7host: not loaded libostrane.so"));
  EXPECT_THAT(run.output, HasSubstr("m7host: business views from libvelquor.so"));
  EXPECT_THAT(run.output, HasSubstr("m7host: scenario " + folder_.File("scenario.json") + ": 1 answers queued"));
  EXPECT_THAT(run.output, HasSubstr("m7host: opened M7300-01-04-01-00"));

  // The view fills the frame under its title strip; the click on its mark turned it green.
  vcl::Surface before = vcl::Surface::LoadPng(folder_.File("before.png"));
  vcl::Surface after = vcl::Surface::LoadPng(folder_.File("after.png"));
  EXPECT_EQ(before.Width(), 1024);
  EXPECT_EQ(before.Height(), 700);
  EXPECT_EQ(before.Pixel(600, 10), vcl::TColor(0x8A5A1E));
  EXPECT_EQ(before.Pixel(600, 400), host::testing::kViewColor);
  EXPECT_EQ(after.Pixel(600, 400), host::testing::kClickedColor);
}

// A view export fills a new window of the frame, where the script finds its controls; a form export's
// copy-data command to the frame is recorded.
TEST_F(M7hostFolderTest, EmbedsAnExportedViewAndCallsAFormExport) {
  std::string script = File("embed.txt", "click pbxMark\n");
  const std::string png = folder_.File("panel.png");
  CommandResult run = Run("--embed showTestPanel --call showTestCommand --script " + script + " --render " +
                          ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: embedded showTestPanel"));
  EXPECT_THAT(run.output, HasSubstr("m7host: copy-data 3330 MsgId=1334;NoNeedFilter=1"));
  vcl::Surface picture = vcl::Surface::LoadPng(png);
  EXPECT_EQ(picture.Pixel(500, 300), host::testing::kClickedColor);  // below the title strip, clicked

  CommandResult missing = Run("--embed showNothing");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.output, HasSubstr("m7host: cannot embed showNothing: no loaded plug-in exports showNothing"));
}

TEST_F(M7hostFolderTest, SaysWhatIsMissingAndLoadsTheRest) {
  struct Case {
    const char* removed;   // file taken out of the folder ("" none)
    const char* replaced;  // file replaced by a text file ("" none)
    const char* code;
    std::vector<std::string> said;
  } cases[] = {
      {"", "", "09-09-09-09", {"cannot open M7300-09-09-09-09: no view is registered for 09-09-09-09"}},
      {"libvelquor.so", "", "01-04-01-00",
       {"no business views: no loaded plug-in exports InternalViewCenter",
        "cannot open M7300-01-04-01-00: the business-views plug-in is not loaded"}},
      {"", "libvelquor.so", "01-04-01-00",
       {"not loaded libvelquor.so: ", "loaded " + folder_.File("libcarravel.so"),
        "cannot open M7300-01-04-01-00: the business-views plug-in is not loaded"}},
      {"libpravik.so", "", "01-04-01-00", {"no view centre: ", "cannot open M7300-01-04-01-00: no view centre"}},
  };
  for (const Case& c : cases) {
    Copy("libpravik.so", "libpravik.so");
    Copy("libtestviews.so", "libvelquor.so");
    if (*c.removed != '\0') std::filesystem::remove(folder_.File(c.removed));
    if (*c.replaced != '\0') rtl::testing::WriteBytes(folder_.File(c.replaced), "not a library");
    CommandResult run = Run(std::string("--open ") + c.code);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& said : c.said) EXPECT_THAT(run.output, HasSubstr("m7host: " + said));
  }
}

TEST_F(M7hostFolderTest, RefusesABadScenarioBeforeStarting) {
  std::string scenario = File("bad.json", R"({"answers": ["perhaps"]})");
  CommandResult run = Run("--scenario " + scenario);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr(folder_.File("bad.json") + ": unknown answer \"perhaps\""));
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("m7host: runtime")));
}

TEST_F(M7hostFolderTest, StopsNamingAComponentsScenarioMemberOfTheWrongType) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"hdsbMgr": {"items": {"sblsh": "1"}}})", "Scenario member \"hdsbMgr.items\" must be an array"},
      {R"({"hostComponents": {"paymentMgr": {"PayBySfxy": [3]}}})",
       "Scenario member \"hostComponents.paymentMgr.PayBySfxy[0]\" must be an object"}};
  for (const auto& [text, named] : cases) {
    std::string scenario = File("wrong.json", text);
    CommandResult run = Run("--scenario " + scenario + " --open 01-04-01-00");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(named));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("m7host: opened")));
  }
}

}  // namespace

namespace {

// An application folder with the base-views plug-in, its form layouts and the settings.
class M7hostBootstrapTest : public ::testing::Test {
protected:
  M7hostBootstrapTest() {
    std::filesystem::create_directories(folder_.File("resources/config"));
    std::filesystem::copy_file(host::testing::SettingsFile(), folder_.File("resources/config/host.ini"));
    std::filesystem::copy(std::string(M7_SOURCE_DIR) + "/resources/forms", folder_.File("resources/forms"));
    std::filesystem::copy_file(Built("libostrane.so"), folder_.File("libostrane.so"));
  }
  CommandResult Run(const std::string& arguments) {
    return M7host("--app-dir " + ShellQuote(folder_.Path()) + " " + arguments);
  }
  std::string Script(const std::string& name, const std::string& steps) {
    rtl::testing::WriteBytes(folder_.File(name), steps);
    return ShellQuote(folder_.File(name));
  }
  std::string Acknowledgement() {
    std::ifstream file(folder_.File("AppComs/User/M7.ini"));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return text;
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(M7hostBootstrapTest, TheNoticeIsAcknowledgedOnceAndTheOutcomePrinted) {
  const std::string png = folder_.File("aqts.png");
  CommandResult first = Run("--bootstrap a=1 --script " +
                            Script("ok.txt", "render " + png + "\nclick chkWyzx\nclick btnOK\n"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("m7host: loaded " + folder_.File("libostrane.so")));
  EXPECT_THAT(first.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=False;returncode=1\n"));
  EXPECT_THAT(Acknowledgement(), HasSubstr("aqtx=1"));
  vcl::Surface notice = vcl::Surface::LoadPng(png);
  EXPECT_EQ(notice.Width(), 860);
  EXPECT_EQ(notice.Pixel(5, 5), vcl::TColor(0xFFFFFF));

  // No notice now: a script step left over would have had to close it, ending the program.
  CommandResult second = Run("--bootstrap a=1");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=False;returncode=1\n"));
}

TEST_F(M7hostBootstrapTest, AfterTheNoticeThePlugInsUnloadCleanly) {
  // The business views share the grid library and outlive Ostrane at the end: nothing of Ostrane may stay
  // behind in that library.
  std::filesystem::copy_file(Built("libvelquor.so"), folder_.File("libvelquor.so"));
  CommandResult run = Run("--bootstrap a=1 --script " + Script("ok.txt", "click chkWyzx\nclick btnOK\n"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: loaded " + folder_.File("libvelquor.so")));
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=False;returncode=1\n"));
}

TEST_F(M7hostBootstrapTest, AMergedInstallationLeavesTheNoticeToTheEditionThatShowsIt) {
  // This folder is the collecting-agent edition (no employer program beside the plug-in) with the merge
  // switch on for its area; the employer edition is installed, found through the user's registry.
  for (const auto& [name, content] :
       {std::pair<std::string, std::string>{"AppModules/VORIN/AppComs/Difference/Differ.json",
                                            R"({"mergeSwitch":"1","mergeSoft":"4403,51"})"},
        {"AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=51\r\n"},
        {"employer/jexportalnew", "x"},
        {"employer/orlisk_sb", "x"}}) {
    std::filesystem::create_directories(std::filesystem::path(folder_.File(name)).parent_path());
    rtl::testing::WriteBytes(folder_.File(name), content);
  }
  const std::string config = folder_.File("config");
  win::SetRegistryFile(config + "/m7/registry");
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "Software\\Kavrin\\22500100010000", "AppPath",
                                       folder_.File("employer")));
  win::SetRegistryFile("");

  // The other edition's process (this one) shows the notice and holds the mutex that says so.
  const win::HANDLE shown = win::CreateMutex(win::FALSE, "__Muti_Orlisk_SB_AQTS__");
  ASSERT_NE(shown, 0u);
  CommandResult run = RunCommand("XDG_CONFIG_HOME=" + ShellQuote(config) + " " + ShellQuote(Built("m7host")) +
                                 " --app-dir " + ShellQuote(folder_.Path()) + " --bootstrap a=1");
  win::CloseHandle(shown);
  // A notice shown would have been closed for want of a script, ending the program.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=False;returncode=1\n"));
  EXPECT_THAT(Acknowledgement(), ::testing::Not(HasSubstr("aqtx=1")));
}

TEST_F(M7hostBootstrapTest, ClosingTheNoticeEndsTheProgramWithoutAnOutcome) {
  CommandResult run = Run("--bootstrap a=1 --script " + Script("close.txt", "close\n"));
  EXPECT_EQ(run.exitCode, 255) << run.output;
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("bootstrap returned")));
  EXPECT_THAT(Acknowledgement(), ::testing::Not(HasSubstr("aqtx=1")));
}

// Removes the folder, with what is in it, when the result goes.
std::shared_ptr<void> RemovedAtEnd(const std::string& folder) {
  return std::shared_ptr<void>(nullptr, [folder](void*) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

// The runtime folder /tmp/m7-<uid> of the user who starts the host was made by someone else and is open to
// all, and there is no XDG_RUNTIME_DIR. The host runs as a user of its own (a uid that no one has), so the
// planted folder disturbs no other run. Start-up tells which folder is not the user's and ends the program
// at once, before the notice, rather than go on to a start that waits on pipes it cannot make.
TEST_F(M7hostBootstrapTest, ARuntimeFolderOfAnotherUserEndsTheStartUpNamingIt) {
  if (geteuid() != 0) GTEST_SKIP() << "running the host as another user needs root (the suite runs as root in CI)";
  const uid_t user = 60000 + static_cast<uid_t>(getpid() % 5000);
  const std::string asUser = "setpriv --reuid=" + std::to_string(user) + " --regid=" + std::to_string(user) +
                             " --clear-groups ";
  if (RunCommand(asUser + "test -x " + ShellQuote(Built("m7host"))).exitCode != 0) {
    GTEST_SKIP() << "another user cannot reach the built program " << Built("m7host");
  }
  const std::string planted = "/tmp/m7-" + std::to_string(user);
  std::filesystem::remove_all(planted);
  const auto plantedRemoved = RemovedAtEnd(planted);
  ASSERT_TRUE(std::filesystem::create_directory(planted));
  std::filesystem::permissions(planted, std::filesystem::perms::all);
  // The application folder where that user reaches it (the test's own temporary folder may be closed).
  std::string app = "/tmp/m7-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(app.data()), nullptr);
  const auto appRemoved = RemovedAtEnd(app);
  std::filesystem::copy(folder_.Path(), app, std::filesystem::copy_options::recursive);
  const std::string script = app + "/ok.txt";
  rtl::testing::WriteBytes(script, "click chkWyzx\nclick btnOK\n");
  const std::string owner = std::to_string(user) + ":" + std::to_string(user);
  ASSERT_EQ(RunCommand("chown -R " + owner + " " + ShellQuote(app)).exitCode, 0);

  // A hang is ended after 60 s by the time-out (status 124).
  const CommandResult run = RunCommand("env -u XDG_RUNTIME_DIR HOME=" + ShellQuote(app) + " TMPDIR=" + ShellQuote(app) +
                                       " timeout -k 5 60 " + asUser + ShellQuote(Built("m7host")) + " --app-dir " +
                                       ShellQuote(app) + " --bootstrap a=1 --script " + ShellQuote(script));
  EXPECT_EQ(run.exitCode, 255) << run.output;
  EXPECT_THAT(run.output, ::testing::Not(HasSubstr("bootstrap returned")));
  std::string log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app + "/Log")) {
    if (entry.is_regular_file()) log += m7test::ReadText(entry.path());
  }
  EXPECT_THAT(log, HasSubstr("文件夹“" + planted + "”不属于当前用户")) << run.output;
}

}  // namespace
