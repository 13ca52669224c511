/*
 * Checks how the host runtime starts and ends a session, and how the Valdris library joins it.
 * Constructing a runtime creates the application window, publishes the service library and loads
 * the plug-ins; destroying it undoes this, which the tests see in the log, the window class and
 * reference counts. The registered window class and the host state belong to the whole process, so
 * a runtime must be gone before a test can claim that nothing is published. The Valdris tests call
 * its export both with a host library present and without one.
 */
#include "host/host_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_state.h"
#include "host/plugin_library.h"
#include "host/service_library_binding.h"
#include "host/tests/plugin_test_support.h"
#include "host/tests/test_echo_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/interfaced_object.h"
#include "rtl/tests/test_files.h"
#include "win/window.h"
#include "win/window_class.h"

namespace {

using host::testing::ITestEcho;
using ::testing::HasSubstr;
using ::testing::Not;

// Returns the text unchanged, while the plug-in's service puts "echo:" before it, so an answer
// tells which of the two was reached.
class Probe : public rtl::InterfacedObject<ITestEcho> {
public:
  std::string Echo(const std::string& text) override { return text; }
};

// The class is registered only while a service library is published, so this tells whether one
// exists without creating it.
bool LibraryClassRegistered() {
  win::WNDCLASS wc;
  return win::GetClassInfoA(0, host::kServiceLibraryClassName, &wc) != win::FALSE;
}

// An application folder holding the test plug-in as Carravel; the other plug-ins are missing.
class HostRuntimeTest : public ::testing::Test {
protected:
  // The test plug-in takes the file name of a plug-in the runtime looks for, so the default list
  // of plug-ins finds it.
  HostRuntimeTest() {
    std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestplugin.so", CarravelPath());
  }

  host::HostRuntimeOptions Options() const {
    host::HostRuntimeOptions options;
    options.appDir = folder_.Path();
    options.programName = "m7host";
    return options;
  }
  std::string CarravelPath() const { return folder_.File("libcarravel.so"); }
  // The log's name holds the current date, so the path is worked out at each call. The whole file
  // is read, with the lines of start and end together.
  std::string Log() const { return rtl::testing::ReadBytes(folder_.Path() + "/Log/m7host_" +
                                                          rtl::FormatDateTime("yyyymmdd", rtl::Now()) + ".log"); }

  rtl::testing::TempFolder folder_;
};

TEST_F(HostRuntimeTest, StartsTheSessionAndHandsThePluginsTheHostsWindowAndLibrary) {
  auto probe = rtl::MakeCom<Probe>();
  auto options = Options();
  // The runtime calls this with its registrar while it starts; the service is filed under the name
  // that the lookup below uses.
  options.installHostServices = [&](const host::ServiceRegistrar& registrar) {
    registrar(ITestEcho::IID, "Default", probe.Get());
  };
  {
    host::HostRuntime runtime(options);
    win::HWND app = runtime.AppHandle();
    EXPECT_TRUE(win::IsWindow(app));
    EXPECT_EQ(win::GetClassName(app), "TApplication");
    EXPECT_EQ(host::HostState::Instance().AppHandle(), app);
    EXPECT_EQ(runtime.Library().GetSubAppCode(), "M7");

    // Looks up the export in the plug-in that the runtime has already loaded, so the report shows
    // what that instance was given.
    auto report = host::testing::LoadedExport<host::testing::TestPluginReportProc>(
        CarravelPath(), host::testing::kTestPluginReportExport);
    ASSERT_NE(report, nullptr);
    std::string reported;
    report(&reported);
    EXPECT_EQ(reported, "appHandle=" + std::to_string(app) + ";serviceDll=" + folder_.Path() + "/libvaldris.so");

    // The host's own service is filed under its name; the plug-in's service is created from its GUID text.
    rtl::ComPtr<rtl::IInterface> found;
    runtime.Library().NamedQuery(ITestEcho::IID, "Default", found);
    EXPECT_EQ(found.Get(), static_cast<rtl::IInterface*>(probe.Get()));
    // Drops the reference to the probe, which the count below relies on, and frees the variable
    // for the plug-in's object.
    found.Reset();
    ASSERT_TRUE(runtime.Library().Create(ITestEcho::IID.ToString(), ITestEcho::IID, found));
    EXPECT_EQ(found.As<ITestEcho>()->Echo("x"), "echo:x");
    // The object's code lives in the plug-in, so it must be released before the runtime goes and
    // unloads the library.
    found.Reset();

    EXPECT_NE(host::HostState::Instance().SubApps().FindByModule(CarravelPath()), nullptr);
    EXPECT_THAT(Log(), HasSubstr("[Information] test plug-in started: libcarravel.so"));
    EXPECT_THAT(Log(), HasSubstr("[Error] Plug-in libvelquor.so not loaded: file not found"));
    // One reference is the local one and the other is the service library's. After the block only
    // the local one may remain, or the library would have leaked the service.
    EXPECT_EQ(probe->RefCount(), 2u);
  }
  EXPECT_THAT(Log(), HasSubstr("[Information] test plug-in finished: libcarravel.so"));
  EXPECT_EQ(probe->RefCount(), 1u);
  EXPECT_FALSE(LibraryClassRegistered());
  EXPECT_EQ(host::HostState::Instance().AppHandle(), 0u);
  EXPECT_EQ(host::HostState::Instance().SubApps().FindByModule(CarravelPath()), nullptr);
}

TEST_F(HostRuntimeTest, TheDebugSettingSilencesAllButErrorLines) {
  // Has to be in the folder before the runtime starts, because the start already writes log lines.
  rtl::testing::WriteBytes(folder_.File("JexConfig.ini"), "[Log]\nDebug=0\n");
  { host::HostRuntime runtime(Options()); }
  EXPECT_THAT(Log(), HasSubstr("[Error] Plug-in libostrane.so not loaded"));
  // Neither the line of the start nor that of the end appears, as both are information.
  EXPECT_THAT(Log(), Not(HasSubstr("test plug-in")));
}

TEST_F(HostRuntimeTest, AMissingApplicationFolderIsRefused) {
  auto options = Options();
  options.appDir = folder_.File("nowhere");
  EXPECT_THROW(host::HostRuntime runtime(options), rtl::EFileError);
  EXPECT_FALSE(LibraryClassRegistered());
  // The runtime must not create the folder as a side effect, for instance by opening its log
  // there.
  EXPECT_FALSE(std::filesystem::exists(options.appDir));
}

// Valdris, loaded by name as the portal plug-in loads it.
class ValdrisTest : public ::testing::Test {
protected:
  using InitServiceFactoryProc = void (*)(const char* buffer);

  ValdrisTest() {
    std::string error;
    valdris_ = host::PluginLibrary::Open(std::string(M7_BIN_DIR) + "/libvaldris.so", error);
    // Stays null if the library or its export was not found; each test asserts this first, so a
    // failed load is reported instead of crashing.
    if (valdris_ != nullptr) init_ = reinterpret_cast<InitServiceFactoryProc>(valdris_->Symbol("InitServiceFactory"));
  }

  // Gives a block of 4096 bytes with the code at the front and zeros behind it: "M7" fills two
  // bytes, and the zero after them ends the C string.
  static std::string Buffer(const char* code) {
    std::string buffer(4096, '\0');
    buffer.replace(0, std::char_traits<char>::length(code), code);
    return buffer;
  }

  std::unique_ptr<host::PluginLibrary> valdris_;
  InitServiceFactoryProc init_ = nullptr;
};

TEST_F(ValdrisTest, InitialisesTheHostsPublishedLibrary) {
  ASSERT_NE(init_, nullptr);
  rtl::testing::TempFolder folder;
  host::HostRuntimeOptions options;
  options.appDir = folder.Path();
  options.plugins = {};
  // Left empty so that the "M7" read below can only have come from the call of the export.
  options.subAppCode = "";
  host::HostRuntime runtime(options);
  init_(Buffer("M7").c_str());
  EXPECT_EQ(runtime.Library().GetSubAppCode(), "M7");
}

TEST_F(ValdrisTest, PublishesALibraryOfItsOwnWhereThereIsNoneUntilItIsUnloaded) {
  ASSERT_NE(init_, nullptr);
  // A library left published by another test would be picked up instead of a new one, and the test
  // would prove nothing.
  ASSERT_FALSE(LibraryClassRegistered());
  init_(Buffer("M7").c_str());
  auto library = host::ServiceLibraryClass::Current();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->GetSubAppCode(), "M7");
  init_(nullptr);  // a second call keeps the same library
  EXPECT_EQ(host::ServiceLibraryClass::Current(), library);

  // Unloading the library also removes the window class it registered, so the process is as it was
  // before.
  valdris_.reset();
  EXPECT_FALSE(LibraryClassRegistered());
}

}  // namespace
