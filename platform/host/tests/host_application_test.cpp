/*
 * Starts the complete host application in a temporary folder and uses it from outside, as plug-ins
 * and other windows do. Each test prepares the files first, because the constructor of the
 * application reads the settings and loads the plug-ins. Requests then go through the main frame
 * or the service library, and the effects are checked in the process-wide host state, in windows
 * and in the database file. Leaving a block destroys the application, so what follows the block
 * checks what it restored or left on disk.
 */
#include "host/host_application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_state.h"
#include "host/tests/host_test_support.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "vcl/kernel/application.h"
#include "vcl/layout/layout_library.h"
#include "win/copy_data.h"
#include "win/messages.h"
#include "win/path.h"
#include "win/window.h"

namespace {

using host::testing::RunCommand;
using host::testing::ShellQuote;

// Serves both as the configured company and as part of the database file's name; the two must
// agree for the connection to find the file.
constexpr char kCompany[] = "10114403000099990001";

// An application folder as the build lays it out, with the view centre and the test views as the
// business-views plug-in; the other plug-ins are missing.
class HostApplicationTest : public ::testing::Test {
protected:
  // The test views are copied under the name libvelquor.so, so the host loads them as that plug-in
  // without any special option.
  HostApplicationTest() {
    std::filesystem::create_directories(folder_.File("resources/config"));
    std::filesystem::copy_file(host::testing::SettingsFile(), folder_.File("resources/config/host.ini"));
    std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libpravik.so", folder_.File("libpravik.so"));
    std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestviews.so", folder_.File("libvelquor.so"));
  }
  // The host state is one object for the whole process; without the reset, values of one test
  // would reach the next.
  ~HostApplicationTest() override { host::HostState::Instance().Reset(); }

  host::HostApplicationOptions Options() const {
    host::HostApplicationOptions options;
    options.appDir = folder_.Path();
    options.programName = "m7host";
    // Runs on the loaded settings, so only the company changes and the rest, such as the area
    // code, still comes from host.ini.
    options.adjustConfig = [](host::HostConfig& config) { config.djxh = kCompany; };
    return options;
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(HostApplicationTest, StartsFromTheApplicationFolderAndOpensViews) {
  std::string appFolder = folder_.Path() + "/";
  // Taken before the application exists, to show at the end that its destructor puts the former
  // folder back.
  std::string previous = win::ApplicationFolder();
  {
    host::HostApplication application(Options());
    EXPECT_EQ(win::ApplicationFolder(), appFolder);
    EXPECT_EQ(vcl::LayoutLibrary::Global().Folder(), appFolder + "resources/forms");
    EXPECT_EQ(application.Config().djxh, kCompany);
    EXPECT_EQ(application.Config().areaCode, "4403");  // from host.ini
    // The plug-ins find their sub-application's files (the banner logo, Differ.json) in its folder.
    EXPECT_EQ(host::HostState::Instance().SubApps().FolderOf("M7"), appFolder + "AppModules/MIREX/");
    // Plug-ins that are missing are reported with an error but do not stop the start. The view
    // centre has an error text of its own, checked next.
    for (const auto& status : application.Runtime().Plugins().Statuses()) {
      EXPECT_EQ(status.loaded, status.file == "libvelquor.so") << status.file << ": " << status.error;
    }
    EXPECT_EQ(application.ViewCenterError(), "");

    rtl::ComPtr<rtl::IInterface> filed;
    application.Runtime().Library().NamedQuery(host::IUIService::IID, "Default", filed);
    // Both sides are compared as the base interface, so equality means the very same object and
    // not merely an equal service.
    EXPECT_EQ(filed.Get(), static_cast<rtl::IInterface*>(application.Services().ui.Get()));

    host::OpenResult opened = application.MainFrame().OpenFunction("M7300-01-05-01-00");
    ASSERT_EQ(opened.status, host::OpenStatus::Opened) << opened.message;
    // Lets messages queued while the view opened be handled before its window is examined.
    vcl::Application->ProcessMessages();
    EXPECT_EQ(win::GetWindowText(opened.host->View()), "01-05-01-00");
    EXPECT_EQ(win::GetParent(opened.host->View()), opened.host->Handle());
    EXPECT_EQ(application.MainFrame().OpenFunction("M7300-09-09-09-09").status, host::OpenStatus::NoView);
  }
  EXPECT_EQ(win::ApplicationFolder(), previous);
}

TEST_F(HostApplicationTest, PluginsRunSqlOnTheCompanysEncryptedDatabaseUntilTheFrameClosesIt) {
  // The empty file has to be there before the application starts, since a connection does not
  // create one.
  std::string file = host::testing::CreateEmptyDatabase(folder_.File("AppModules/MIREX/Data/Data_") + kCompany + ".db");
  std::string key;
  {
    host::HostApplication application(Options());
    // Copied out because the configuration is gone with the application when the file is read by
    // the shell below.
    key = application.Config().databaseKey;
    // As a plug-in reaches it: the platform manager filed in the service library, its named connection.
    rtl::ComPtr<rtl::IInterface> filed;
    application.Runtime().Library().NamedQuery(host::IPlatformManager::IID, "Default", filed);
    auto platform = filed.As<host::IPlatformManager>();
    ASSERT_NE(platform, nullptr);
    rtl::ComPtr<host::IDBMechanism> db;
    platform->GetDBMechanism(host::kMirexConnection, db);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecSQL("CREATE TABLE sb_xtcsb (djxh TEXT, key TEXT, value TEXT)"));
    ASSERT_TRUE(db->ExecSQLParams("INSERT INTO sb_xtcsb VALUES (?, ?, ?)", {"global_param", "DBVersion", "2.10"}));
    rtl::ComPtr<host::IDataSet> rows;
    ASSERT_TRUE(db->OpenQueryParams("SELECT value FROM sb_xtcsb WHERE key = ?", {"DBVersion"}, rows));
    ASSERT_EQ(rows->GetRecordCount(), 1);
    rtl::ComPtr<host::IFields> fields;
    rows->GetFields(fields);
    rtl::ComPtr<host::IField> value;
    fields->FieldByName("value", value);
    std::string text;
    value->AsString(text);
    EXPECT_EQ(text, "2.10");

    // The sign before the 1 is a full-width equals sign, written as its three UTF-8 bytes. The
    // literal is split there because a hexadecimal escape takes in every hex digit that follows,
    // so the 1 would become part of it.
    const std::string command = "NeedHint=0;CloseALLDB\xEF\xBC\x9D" "1";
    // The length includes the terminating zero, so the receiver gets a complete C string.
    win::COPYDATASTRUCT data{host::kCloseDatabasesCommand, static_cast<win::DWORD>(command.size() + 1),
                             const_cast<char*>(command.c_str())};
    // The call is synchronous: data and command stay valid while the frame reads them, and the
    // results can be checked straight afterwards.
    win::SendMessage(win::FindWindow("Tfrm_MainFrame", ""), win::WM_COPYDATA, application.Runtime().AppHandle(),
                     reinterpret_cast<win::LPARAM>(&data));
    // The plug-in still holds its interface, yet the connection behind it is closed.
    EXPECT_FALSE(db->Connected());
    EXPECT_TRUE(application.MainFrame().LoginRequested());
  }
  // The file is the company's, encrypted with the settings' key.
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  // A plain SQLite file begins with these 15 characters; an encrypted one does not show them.
  EXPECT_NE(rtl::testing::ReadBytes(file).substr(0, 15), "SQLite format 3");
  // A separate program reads the value back with the key, which shows that the data was committed
  // and that the format is the one sqlcipher expects.
  auto keyed = RunCommand("printf %s " +
                          ShellQuote("PRAGMA key='" + key + "'; SELECT value FROM sb_xtcsb;") +
                          " | sqlcipher " + ShellQuote(file));
  EXPECT_EQ(keyed.exitCode, 0) << keyed.output;
  EXPECT_NE(keyed.output.find("2.10"), std::string::npos) << keyed.output;
}

TEST_F(HostApplicationTest, ServiceParametersOfTheSettingsAreAnsweredByTheLibrary) {
  // Written before the application is built, because the settings are read during construction.
  rtl::IniFile(folder_.File("resources/config/host.ini")).WriteString("ServiceParams", "MultDepartment", "1");
  host::HostApplication application(Options());
  // The name is found although its case differs from the one in the file; an unknown name gives an
  // empty text.
  EXPECT_EQ(application.Runtime().Library().GetParamByName("multdepartment"), "1");
  EXPECT_EQ(application.Runtime().Library().GetParamByName("Other"), "");
}

TEST_F(HostApplicationTest, AFolderWithoutSettingsIsRefused) {
  std::filesystem::remove(folder_.File("resources/config/host.ini"));
  // The constructor throws, so no destructor of the application runs; the check after it shows
  // that no main frame handle is left in the host state.
  EXPECT_THROW(host::HostApplication application(Options()), rtl::EFileError);
  EXPECT_EQ(host::HostState::Instance().MainFrameHandle(), 0u);
}

}  // namespace
