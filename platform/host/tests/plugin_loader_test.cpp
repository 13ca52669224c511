/*
 * Loads real plug-in libraries through the plug-in loader and checks load results, class
 * registration, order and clean-up. The loader hands a plug-in the context built in the fixture;
 * the started plug-in files its service class in the library's class list, where the tests look it
 * up. Starting and finishing are observed from outside, through lines in the service library's
 * log. Finalizing or unloading must take the plug-in's classes out of that list again.
 */
#include "host/plugin_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/service_library.h"
#include "host/service_library_class.h"
#include "host/tests/plugin_test_support.h"
#include "host/tests/test_echo_intf.h"
#include "rtl/clock.h"
#include "rtl/tests/test_files.h"

namespace {

using ::testing::HasSubstr;

// The echo class is filed under the text form of its interface id, so this one string serves for
// both IndexOf and FindServiceClass.
const std::string kEchoName = host::testing::ITestEcho::IID.ToString();

// Member order matters: folder_ supplies the log path for library_, and published_ is built on
// library_. Destruction runs the other way round, so the folder goes last.
class PluginLoaderTest : public ::testing::Test {
protected:
  PluginLoaderTest()
      : library_(rtl::MakeCom<host::ServiceLibrary>(host::DebuggerSettings{folder_.Path() + "/Log", "test", true})),
        published_(*library_) {}

  // The context carries plain pointers into library_, its class list and its log. The loaders are
  // locals of the test bodies and so are destroyed before the fixture's members.
  std::unique_ptr<host::PluginLoader> MakeLoader(const std::string& pluginFolder) {
    host::PluginContext context;
    context.folder = pluginFolder;
    context.appHandle = 0x4321;
    context.serviceFactory = library_.Get();
    context.servicesInitParams = "SERVICEDLL=/opt/m7/libvaldris.so;SUBAPP=M7";
    context.classList = &library_->ClassList();
    context.log = &library_->Log();
    return std::make_unique<host::PluginLoader>(context);
  }

  std::string Log() const { return rtl::testing::ReadBytes(library_->Log().LogFileFor(rtl::Now())); }
  // The plug-in copies named in the log's lines about starting or finishing, in order.
  std::vector<std::string> LoggedCopies(const std::string& what) const {
    std::vector<std::string> copies;
    std::istringstream lines(Log());
    // For "started" the marker is "test plug-in started: ", and whatever follows it on the line,
    // such as "libcarravel.so", is taken as the copy's name.
    std::string marker = "test plug-in " + what + ": ";
    for (std::string line; std::getline(lines, line);) {
      auto at = line.find(marker);
      if (at != std::string::npos) copies.push_back(line.substr(at + marker.size()));
    }
    return copies;
  }

  rtl::testing::TempFolder folder_;
  rtl::ComPtr<host::ServiceLibrary> library_;
  host::ServiceLibraryClass published_;
};

// One usable plug-in, one absent file and one real library without the plug-in exports. A failure
// does not stop the others: there is one status per requested file, in the order asked.
TEST_F(PluginLoaderTest, LoadsThePluginAndReportsTheFilesItCannotUse) {
  auto loader = MakeLoader(M7_BIN_DIR);
  const auto& statuses = loader->Load({"libtestplugin.so", "libnosuchplugin.so", "librtl.so"});

  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_TRUE(statuses[0].loaded) << statuses[0].error;
  EXPECT_FALSE(statuses[1].loaded);
  EXPECT_THAT(statuses[1].error, HasSubstr("file not found"));
  EXPECT_FALSE(statuses[2].loaded);
  EXPECT_THAT(statuses[2].error, HasSubstr("export SetAppHandle_50F165E61988 missing"));
  std::string pluginPath = std::string(M7_BIN_DIR) + "/libtestplugin.so";
  EXPECT_EQ(loader->LoadedPaths(), std::vector<std::string>{pluginPath});
  EXPECT_THAT(Log(), HasSubstr("[Error] Plug-in libnosuchplugin.so not loaded: file not found"));

  // The plug-in was handed the application window and the service library's file.
  auto report = host::testing::LoadedExport<host::testing::TestPluginReportProc>(
      pluginPath, host::testing::kTestPluginReportExport);
  ASSERT_NE(report, nullptr);
  std::string reported;
  report(&reported);
  // 17185 is the 0x4321 from MakeLoader in decimal, and the path is the SERVICEDLL part of the
  // init parameters without the SUBAPP part.
  EXPECT_EQ(reported, "appHandle=17185;serviceDll=/opt/m7/libvaldris.so");
}

TEST_F(PluginLoaderTest, StartedPluginFilesItsClassThroughTheLibraryItFoundAndWithdrawsIt) {
  auto loader = MakeLoader(M7_BIN_DIR);
  loader->Load({host::testing::kTestPluginFile});
  host::INamedClassList& list = library_->ClassList();

  int32_t index = list.IndexOf(kEchoName);
  ASSERT_GE(index, 0);
  EXPECT_EQ(loader->FindServiceClass(kEchoName), list.ClassAt(index));
  EXPECT_EQ(loader->FindServiceClass(kEchoName)->ClassName(), "TEchoService");
  std::string why;
  // For an id nobody filed the result is null, and the reason is prefixed with the name of the
  // plug-in that was asked.
  EXPECT_EQ(loader->FindServiceClass("{9653ACE2-C8FB-43B6-8829-003E725E081E}", &why), nullptr);
  EXPECT_EQ(why, "libtestplugin.so: {9653ACE2-C8FB-43B6-8829-003E725E081E}服务不存在或尚未注册！");

  // After finalizing, the entry is gone and the lookup has no started plug-in left to ask, hence
  // the different reason.
  loader->FinalizeAll();
  EXPECT_EQ(list.IndexOf(kEchoName), -1);
  EXPECT_EQ(loader->FindServiceClass(kEchoName, &why), nullptr);
  EXPECT_EQ(why, "no plug-in is started");
  EXPECT_EQ(LoggedCopies("started"), std::vector<std::string>{"libtestplugin.so"});
  EXPECT_EQ(LoggedCopies("finished"), std::vector<std::string>{"libtestplugin.so"});
}

TEST_F(PluginLoaderTest, LoadsInTheHostsOrderAndFinishesInReverse) {
  std::string plugins = folder_.Path() + "/app";
  std::filesystem::create_directory(plugins);
  // Copies of one library under the hosts' file names. They are separate files, so the dynamic
  // loader treats them as separate libraries. libostrane.so is left out on purpose to put a failed
  // load in the middle of the order.
  for (const char* copy : {"libcarravel.so", "libvelquor.so", "libpellidor.so"}) {
    std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestplugin.so", plugins + "/" + copy);
  }
  auto loader = MakeLoader(plugins);
  const auto& statuses = loader->Load(host::DefaultPluginFiles());

  ASSERT_EQ(statuses.size(), 4u);
  std::vector<std::string> files;
  std::vector<bool> loaded;
  for (const auto& status : statuses) {
    files.push_back(status.file);
    loaded.push_back(status.loaded);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"libcarravel.so", "libvelquor.so", "libostrane.so", "libpellidor.so"}));
  EXPECT_EQ(loaded, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(LoggedCopies("started"),
            (std::vector<std::string>{"libcarravel.so", "libvelquor.so", "libpellidor.so"}));

  // Only plug-ins that started are finished, last one first, so the missing third file leaves no
  // trace in the log.
  loader->UnloadAll();
  EXPECT_EQ(LoggedCopies("finished"),
            (std::vector<std::string>{"libpellidor.so", "libvelquor.so", "libcarravel.so"}));
  EXPECT_TRUE(loader->LoadedPaths().empty());
}

TEST_F(PluginLoaderTest, UnloadingDropsEveryEntryThatStillNamesThePluginsClasses) {
  // Static because the list is given its address, which must stay valid beyond the body of this
  // test.
  static const auto kOwnClass = rtl::TypedClassRef<rtl::IInterface>("TOwn", nullptr, nullptr);
  auto loader = MakeLoader(M7_BIN_DIR);
  loader->Load({host::testing::kTestPluginFile});
  host::INamedClassList& list = library_->ClassList();
  // Filed by the test under a name the plug-in does not know, so the plug-in cannot withdraw it
  // itself. Left in the list, it would point into an unloaded library.
  list.Add("Left behind", loader->FindServiceClass(kEchoName));
  list.Add("Own", &kOwnClass);

  loader->UnloadAll();
  EXPECT_EQ(list.IndexOf("Left behind"), -1);
  EXPECT_EQ(list.IndexOf(kEchoName), -1);
  // The host's own class survives and, having been added last, still stands at the end once the
  // entries before it are removed.
  EXPECT_EQ(list.IndexOf("Own"), list.Count() - 1);
}

}  // namespace
