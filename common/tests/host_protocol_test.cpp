/*
 * Drives the entry points the host calls: start and end of the services, the application handle,
 * the class lookup and the unload. The state behind them is global, so the fixture unloads after
 * each test to give the next one a fresh start. Procedures registered by a test write their names
 * into a shared list, and the order of that list is what gets compared. Tests that need the host's
 * class list publish a fake library first, and the lookup then finds it through the window class.
 */
#include "common/host_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/async_calls.h"
#include "common/async_calls_helper.h"
#include "common/plugin_format_settings.h"
#include "common/service_procedures.h"
#include "common/tests/fake_service_library.h"

namespace {

using common::testing::FakeServiceLibrary;
using common::testing::PublishedLibrary;

// Global because the procedures are registered as plain function pointers and cannot capture
// anything.
std::vector<std::string> calls;

void InitA() { calls.push_back("initA"); }
// Logs before it throws, so a test sees both that it ran and that the procedures after it still
// run.
void InitB() {
  calls.push_back("initB");
  throw std::runtime_error("initB fails");
}
void InitC() { calls.push_back("initC"); }
void FinalA() { calls.push_back("finalA"); }
void FinalB() {
  calls.push_back("finalB");
  throw 42;  // not even an exception class
}
void FinalC() { calls.push_back("finalC"); }

// The tests compare the addresses of these two objects, so they have to outlive each registration.
const rtl::ClassRef kServiceA("TServiceA", nullptr);
const rtl::ClassRef kServiceB("TServiceB", nullptr);
constexpr rtl::Guid kGuidA = rtl::Guid::Parse("{E6662CA9-E23A-4052-A590-23BCE59BBCF0}");

class HostProtocolTest : public ::testing::Test {
protected:
  ~HostProtocolTest() override {
    // The unload comes first, so whatever it might log is cleared along with the rest.
    common::FinalizeHostProtocol();
    calls.clear();
  }
};

TEST_F(HostProtocolTest, ServicesInitRecordsTheLibraryPathAndItsFolder) {
  struct Case {
    const char* params;
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"SUBAPP=M7;SERVICEDLL=C:\\Jex\\AppComs\\Valdris.dll;DEBUG=1", "C:\\Jex\\AppComs\\Valdris.dll", "C:\\Jex\\AppComs\\"},
      {"SERVICEDLL=/opt/m7/libvaldris.so", "/opt/m7/libvaldris.so", "/opt/m7/"},
      {"SERVICEDLL=Valdris.dll", "Valdris.dll", ""},
      {"SERVICEDLL=C:Valdris.dll", "C:Valdris.dll", "C:"},  // the drive is the folder part, as Windows reads it
      {"OTHER=1", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Each call replaces what the one before recorded; "OTHER=1" therefore gives an empty path
    // although the previous case had set one. The folder keeps its closing separator, so a file
    // name can be appended directly.
    common::HostServicesInit(c.params);
    EXPECT_EQ(common::ServiceLibraryPath(), c.path) << c.params;
    EXPECT_EQ(common::ServiceLibraryFolder(), c.folder) << c.params;
  }
  common::HostServicesInit(nullptr);
  EXPECT_EQ(common::ServiceLibraryPath(), "");
}

// A procedure listed twice runs once, and a null one is ignored. Neither the exception of InitB
// nor the integer thrown by FinalB may stop the rest. The final procedures run in reverse, so what
// was set up last is taken down first.
TEST_F(HostProtocolTest, ProceduresRunOnceEachInitFirstFirstFinalLastFirst) {
  common::AddServiceInitProc(&InitA);
  common::AddServiceInitProc(&InitB);
  common::AddServiceInitProc(&InitA);  // already listed
  common::AddServiceInitProc(nullptr);
  common::AddServiceInitProc(&InitC);
  common::AddServiceFinalProc(&FinalA);
  common::AddServiceFinalProc(&FinalB);
  common::AddServiceFinalProc(&FinalC);
  common::AddServiceFinalProc(&FinalC);

  common::HostServicesInit("SERVICEDLL=x.dll");
  EXPECT_THAT(calls, ::testing::ElementsAre("initA", "initB", "initC"));
  calls.clear();
  common::HostServicesFinal();
  EXPECT_THAT(calls, ::testing::ElementsAre("finalC", "finalB", "finalA"));

  // Unloading empties the lists.
  common::FinalizeHostProtocol();
  calls.clear();
  common::HostServicesInit("");
  common::HostServicesFinal();
  EXPECT_TRUE(calls.empty());
}

void InitAddingC() {
  calls.push_back("initAddingC");
  common::AddServiceInitProc(&InitC);
}

TEST_F(HostProtocolTest, AnInitProcedureAddedWhileTheyRunWaitsForTheNextStart) {
  common::AddServiceInitProc(&InitAddingC);
  // The running procedure adds InitC, which is not called in this round. On the second start it
  // tries to add InitC again, but the entry exists already, so InitC runs once.
  common::HostServicesInit("");
  EXPECT_THAT(calls, ::testing::ElementsAre("initAddingC"));
  calls.clear();
  common::HostServicesInit("");
  EXPECT_THAT(calls, ::testing::ElementsAre("initAddingC", "initC"));
}

// A pooled call still running when the services end is waited for before ServicesFinal returns, so the
// unload that follows never waits for a call under the loader's lock.
std::mutex poolMutex;
// One condition serves both flags: the call reports that it has started, and the final procedure
// tells it to go on. Both flags are guarded by poolMutex.
std::condition_variable poolChanged;
bool finalRan = false;
bool callStarted = false;

void ReleaseThePooledCall() {
  std::lock_guard lock(poolMutex);
  finalRan = true;
  poolChanged.notify_all();
}

// The pooled call blocks until the final procedure has run, so ServicesFinal must run the
// procedures first and wait for the pool afterwards; the other order would hang here. The call
// also writes to a local variable of this test, which is valid only because ServicesFinal does not
// return before the call has ended.
TEST_F(HostProtocolTest, ServicesFinalWaitsForThePooledCallsToEnd) {
  common::AddServiceFinalProc(&ReleaseThePooledCall);
  bool finished = false;
  common::AsyncCall(common::GetAsyncCallsHelper(), [&] {
    std::unique_lock lock(poolMutex);
    callStarted = true;
    poolChanged.notify_all();
    poolChanged.wait(lock, [] { return finalRan; });
    lock.unlock();
    for (int step = 0; step < 10000; ++step) std::this_thread::yield();  // still at work after the final procedures
    finished = true;
  });
  {
    // The block releases the lock before the services end. If it were still held,
    // ReleaseThePooledCall could not take the mutex and the test would hang.
    std::unique_lock lock(poolMutex);
    poolChanged.wait(lock, [] { return callStarted; });  // a call not yet started would be cancelled
  }
  common::HostServicesInit("");
  common::HostServicesFinal();
  EXPECT_TRUE(finished);
}

TEST_F(HostProtocolTest, UnloadGivesBackTheHandleThatTheLastCallReplaced) {
  common::FinalizeHostProtocol();  // without any call nothing is restored
  EXPECT_EQ(common::ApplicationHandle(), 0u);

  // Each call saves the handle it replaces, so after the second one the saved value is 0x100 and
  // no longer the initial 0. The unload goes back by one step, not to the beginning.
  common::HostSetAppHandle(0x100);
  common::HostSetAppHandle(0x200);
  EXPECT_EQ(common::ApplicationHandle(), 0x200u);
  EXPECT_EQ(common::SavedAppHandle(), 0x100u);
  common::FinalizeHostProtocol();
  EXPECT_EQ(common::ApplicationHandle(), 0x100u);
}

TEST_F(HostProtocolTest, UnloadForgetsTheLibraryPathAndClearsTheFormatSettings) {
  common::HostServicesInit("SERVICEDLL=C:\\Jex\\AppComs\\Valdris.dll");
  common::FinalizeHostProtocol();
  EXPECT_EQ(common::ServiceLibraryPath(), "");
  EXPECT_EQ(common::ServiceLibraryFolder(), "");
  // Date formats, a time format and a month name stand as samples for the whole set of settings.
  const rtl::FormatSettings cleared = common::PluginFormatSettings();
  EXPECT_EQ(cleared.shortDateFormat, "");
  EXPECT_EQ(cleared.longDateFormat, "");
  EXPECT_EQ(cleared.shortTimeFormat, "");
  EXPECT_EQ(cleared.longMonthNames[0], "");
}

TEST_F(HostProtocolTest, GetServiceClassAnswersFromTheHostsClassList) {
  std::string error = "stale";
  // No library yet: nothing found, a reason given, and the next call tries again.
  EXPECT_EQ(common::HostGetServiceClass("{X}", &error), nullptr);
  EXPECT_FALSE(error.empty());

  // Published after a lookup has already failed, so the success below shows that the failure was
  // not remembered.
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  library->classList->Add(kGuidA.ToString(), &kServiceA);

  EXPECT_EQ(common::HostGetServiceClass(kGuidA.ToString().c_str(), &error), &kServiceA);
  // A successful lookup empties the error text, so a reason from an earlier failure does not
  // linger.
  EXPECT_EQ(error, "");
  EXPECT_EQ(common::HostGetServiceClass("{UNKNOWN}", &error), nullptr);
  EXPECT_EQ(error, "{UNKNOWN}服务不存在或尚未注册！");
  // A null GUID text gives null, and the error pointer may be null when the caller does not want a
  // reason.
  EXPECT_EQ(common::HostGetServiceClass(nullptr, nullptr), nullptr);
}

TEST_F(HostProtocolTest, RegisteredClassesAreReplacedAndWithdrawnByGuidText) {
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  // This is the text form of kGuidA, braces included, and it is the name under which the class
  // list keeps the entry.
  const std::string name = "{E6662CA9-E23A-4052-A590-23BCE59BBCF0}";

  common::RegisterServiceClass(kGuidA, &kServiceA);
  common::RegisterServiceClass(kGuidA, &kServiceB);  // a later registration wins, in the same entry
  EXPECT_EQ(library->classList->Count(), 1);
  EXPECT_EQ(library->classList->NameAt(0), name);
  EXPECT_EQ(common::HostGetServiceClass(name.c_str(), nullptr), &kServiceB);

  common::UnregisterServiceClass(kGuidA);
  common::UnregisterServiceClass(kGuidA);  // already gone: nothing happens
  EXPECT_EQ(library->classList->Count(), 0);
}

}  // namespace
