/*
 * Exercises the service library from both sides: as a registry where instances are filed by
 * interface id and name, and as the place plug-ins find to file the classes that services are
 * created from. The first fixture works on a bare library and follows ownership through the
 * reference count of a probe object. The second one publishes the library through a window class,
 * loads the test plug-in and gives the library a lookup into the loader, so that Create can get
 * from GUID text to a new object. A created object belongs to its caller and is not filed, while a
 * filed one is held until it is replaced, unregistered or released.
 */
#include "host/service_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/named_class_list.h"
#include "host/plugin_loader.h"
#include "host/service_library_binding.h"
#include "host/service_library_class.h"
#include "host/tests/plugin_test_support.h"
#include "host/tests/test_echo_intf.h"
#include "rtl/class_ref.h"
#include "rtl/clock.h"
#include "rtl/interfaced_object.h"
#include "rtl/tests/test_files.h"
#include "win/window_class.h"

namespace {

using host::testing::ITestEcho;

// A service object of the test's own, to count the references the library takes.
class LibraryProbe : public rtl::InterfacedObject<ITestEcho> {
public:
  std::string Echo(const std::string& text) override { return text; }
};

class ServiceLibraryTest : public ::testing::Test {
protected:
  ServiceLibraryTest()
      : library_(rtl::MakeCom<host::ServiceLibrary>(host::DebuggerSettings{folder_.Path() + "/Log", "test", true})) {}

  // Has to stay declared before library_: the constructor takes the log path from it, and since
  // members are destroyed in reverse order the folder outlives the library.
  rtl::testing::TempFolder folder_;
  rtl::ComPtr<host::ServiceLibrary> library_;
};

TEST_F(ServiceLibraryTest, RegisteredInstancesAreFoundAndKeptByIdAndByName) {
  auto probe = rtl::MakeCom<LibraryProbe>();
  auto other = rtl::MakeCom<LibraryProbe>();
  // The test's own reference is the baseline of 1; every count below is that plus what the library
  // and found hold.
  ASSERT_EQ(probe->RefCount(), 1u);

  library_->Register(ITestEcho::IID, probe.Get());
  EXPECT_EQ(probe->RefCount(), 2u);
  library_->NamedRegister(ITestEcho::IID, "Default", probe.Get());
  EXPECT_EQ(probe->RefCount(), 3u);

  rtl::ComPtr<rtl::IInterface> found;
  library_->Query(ITestEcho::IID, found);
  EXPECT_EQ(found.Get(), static_cast<rtl::IInterface*>(probe.Get()));
  // Four references: the test's, the unnamed entry's, the one under "Default" and the one found
  // was given.
  EXPECT_EQ(probe->RefCount(), 4u);
  found.Reset();
  // The name was filed as "Default", so this also shows that names are compared without regard to
  // case.
  library_->NamedQuery(ITestEcho::IID, "DEFAULT", found);
  EXPECT_EQ(found.Get(), static_cast<rtl::IInterface*>(probe.Get()));
  found.Reset();
  library_->NamedQuery(ITestEcho::IID, "Other", found);
  EXPECT_EQ(found, nullptr);
  library_->Query(host::IDebugger::IID, found);
  EXPECT_EQ(found, nullptr);

  // Filing another instance under the unnamed key gives the first one's reference back.
  library_->Register(ITestEcho::IID, other.Get());
  // What is left is the test's own reference and the entry under "Default", which replacing the
  // unnamed one must not touch.
  EXPECT_EQ(probe->RefCount(), 2u);
  EXPECT_EQ(other->RefCount(), 2u);
  // Filing nullptr under a name gives back the reference held there, and the name is then no
  // longer found.
  library_->NamedRegister(ITestEcho::IID, "Default", nullptr);
  EXPECT_EQ(probe->RefCount(), 1u);
  library_->NamedQuery(ITestEcho::IID, "Default", found);
  EXPECT_EQ(found, nullptr);

  EXPECT_TRUE(library_->Unregister(ITestEcho::IID));
  // The entry is already gone, so a second removal reports that there was nothing to remove.
  EXPECT_FALSE(library_->Unregister(ITestEcho::IID));
  EXPECT_EQ(other->RefCount(), 1u);
}

TEST_F(ServiceLibraryTest, TheEmptyNameIsTheUnnamedEntry) {
  auto named = rtl::MakeCom<LibraryProbe>();
  auto unnamed = rtl::MakeCom<LibraryProbe>();
  rtl::ComPtr<rtl::IInterface> found;

  // Filed through the named call and read through the unnamed one; the second half goes the other
  // way round, and one removal empties the entry for both.
  library_->NamedRegister(ITestEcho::IID, "", named.Get());
  library_->Query(ITestEcho::IID, found);
  EXPECT_EQ(found.Get(), static_cast<rtl::IInterface*>(named.Get()));

  library_->Register(ITestEcho::IID, unnamed.Get());  // replaces it
  library_->NamedQuery(ITestEcho::IID, "", found);
  EXPECT_EQ(found.Get(), static_cast<rtl::IInterface*>(unnamed.Get()));
  EXPECT_EQ(named->RefCount(), 1u);

  EXPECT_TRUE(library_->NamedUnregister(ITestEcho::IID, ""));
  EXPECT_FALSE(library_->Unregister(ITestEcho::IID));
}

TEST_F(ServiceLibraryTest, ReleasesItsInstancesWhenAskedOrWhenItGoes) {
  auto probe = rtl::MakeCom<LibraryProbe>();
  library_->Register(ITestEcho::IID, probe.Get());
  library_->NamedRegister(ITestEcho::IID, "Default", probe.Get());
  // Both entries hold the same probe, so two references go in this one call and the count falls
  // from 3 to 1.
  library_->ReleaseInstances();
  EXPECT_EQ(probe->RefCount(), 1u);
  EXPECT_EQ(library_->InstanceCount(), 0);

  library_->Register(ITestEcho::IID, probe.Get());
  // Drops the fixture's reference, which ends the library; an instance still filed has to be given
  // back then too, without an explicit ReleaseInstances.
  library_.Reset();
  EXPECT_EQ(probe->RefCount(), 1u);
}

TEST_F(ServiceLibraryTest, ObjectFactoryHandsOutTheNamedClassListAsNumber389) {
  rtl::ComPtr<host::IObjectFactory> factory;
  library_->GetObjectFactory(factory);
  ASSERT_NE(factory, nullptr);
  rtl::ComPtr<rtl::IInterface> object;
  ASSERT_TRUE(factory->GetObject(389, object));
  auto list = object.As<host::INamedClassList>();
  // The factory hands out the library's own list and not a copy, so classes added through either
  // are seen by both.
  EXPECT_EQ(list.Get(), static_cast<host::INamedClassList*>(&library_->ClassList()));
  // object still holds the list from the call before; a number that is not known must clear it, or
  // the caller could go on with an old answer.
  EXPECT_FALSE(factory->GetObject(388, object));
  EXPECT_EQ(object, nullptr);

  rtl::ComPtr<host::IDebugger> debugger;
  library_->GetDebugger(debugger);
  EXPECT_EQ(debugger.Get(), static_cast<host::IDebugger*>(&library_->Log()));
}

TEST_F(ServiceLibraryTest, NamedClassListFindsByNameIgnoringCaseAndChecksIndexes) {
  // Static because the list keeps the address it is given, and the library is destroyed only after
  // the test body has ended.
  static const auto kFirst = rtl::TypedClassRef<rtl::IInterface>("TFirst", nullptr, nullptr);
  static const auto kSecond = rtl::TypedClassRef<rtl::IInterface>("TSecond", nullptr, nullptr);
  host::INamedClassList& list = library_->ClassList();

  EXPECT_EQ(list.Add("{9653ACE2-C8FB-43B6-8829-003E725E081E}", &kFirst), 0);
  EXPECT_EQ(list.Add("Second", &kSecond), 1);
  EXPECT_EQ(list.IndexOf("{9653ace2-c8fb-43b6-8829-003e725e081e}"), 0);
  EXPECT_EQ(list.IndexOf("Third"), -1);
  list.ReplaceClass(0, &kSecond);
  EXPECT_EQ(list.ClassAt(0), &kSecond);
  // The later entry moves down, so "Second" goes from index 1 to 0 and indexes kept from before a
  // deletion no longer hold.
  list.Delete(0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.NameAt(0), "Second");

  // With one entry left, 1 is the first index past the end; the count at the end shows that the
  // refused calls changed nothing.
  EXPECT_THROW(list.ClassAt(1), rtl::EOutOfRange);
  EXPECT_THROW(list.ReplaceClass(-1, &kFirst), rtl::EOutOfRange);
  EXPECT_THROW(list.Delete(5), rtl::EOutOfRange);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ServiceLibraryTest, ServiceConfigMustBeReadableAndSubAppCodeIsKept) {
  // The file does not exist yet: the load answers false and leaves the stored path empty.
  EXPECT_FALSE(library_->LoadServiceConfig(folder_.File("ServiceConfig.app"), nullptr));
  EXPECT_EQ(library_->ServiceConfigPath(), "");
  rtl::testing::WriteBytes(folder_.File("ServiceConfig.app"), "[Services]\n");
  EXPECT_TRUE(library_->LoadServiceConfig(folder_.File("ServiceConfig.app"), nullptr));
  EXPECT_EQ(library_->ServiceConfigPath(), folder_.File("ServiceConfig.app"));

  library_->SetSubAppCode("M7");
  EXPECT_EQ(library_->GetSubAppCode(), "M7");
}

TEST_F(ServiceLibraryTest, ParametersAreFoundByNameIgnoringCase) {
  // A name gives empty text before any parameters are set, just as an unknown name does later, so
  // the answer cannot tell a missing parameter from an empty one.
  EXPECT_EQ(library_->GetParamByName("MultDepartment"), "");
  library_->SetParams({{"MultDepartment", "1"}});
  EXPECT_EQ(library_->GetParamByName("multdepartment"), "1");
  EXPECT_EQ(library_->GetParamByName("Other"), "");
}

// Published through the window class, the library is what the test plug-in finds and files its class in.
class PublishedLibraryTest : public ServiceLibraryTest {
protected:
  // Published before the loader runs, so that the window class is already there when the plug-in's
  // code looks for it.
  PublishedLibraryTest() : published_(std::make_unique<host::ServiceLibraryClass>(*library_)) {
    host::PluginContext context;
    context.folder = M7_BIN_DIR;
    context.serviceFactory = library_.Get();
    context.classList = &library_->ClassList();
    loader_ = std::make_unique<host::PluginLoader>(context);
    loader_->Load({host::testing::kTestPluginFile});
    // The lookup captures this and goes through loader_ at each call, so no service may be created
    // after the destructor has reset loader_.
    library_->SetServiceClassLookup([this](const std::string& name) { return loader_->FindServiceClass(name); });
    liveEchoes_ = host::testing::LoadedExport<host::testing::TestPluginLiveEchoesProc>(
        std::string(M7_BIN_DIR) + "/" + host::testing::kTestPluginFile, host::testing::kTestPluginLiveEchoesExport);
  }
  // The order matters: plug-ins are finalised first, then filed instances are released while the
  // loader still exists, because releasing an object made by a plug-in runs that plug-in's code.
  // The loader goes last.
  ~PublishedLibraryTest() override {
    loader_->FinalizeAll();
    library_->ReleaseInstances();
    loader_.reset();
  }

  // Answers -1 when the export was not found, so that a missing export cannot be mistaken for no
  // objects alive.
  int32_t LiveEchoes() const { return liveEchoes_ != nullptr ? liveEchoes_() : -1; }

  std::unique_ptr<host::ServiceLibraryClass> published_;
  std::unique_ptr<host::PluginLoader> loader_;
  host::testing::TestPluginLiveEchoesProc liveEchoes_ = nullptr;
};

TEST_F(PublishedLibraryTest, PluginsFindTheLibraryThroughTheWindowClass) {
  win::WNDCLASS wc;
  ASSERT_TRUE(win::GetClassInfoA(0, "_com.kavrin.servcie.nuv.valdrisclass", &wc));
  // The window procedure field carries the address of the binding and is not a procedure to call;
  // the getter is read from the structure it points to.
  const auto* binding = reinterpret_cast<const host::ServiceLibraryBinding*>(wc.lpfnWndProc);
  host::ServiceLibraryGetter getter = binding->getter;
  rtl::ComPtr<host::IServiceFactory> found;
  getter(&found);
  EXPECT_EQ(found.Get(), static_cast<host::IServiceFactory*>(library_.Get()));
  // The class name can be taken only once, so a second publication throws instead of replacing the
  // first.
  EXPECT_THROW(host::ServiceLibraryClass second(*library_), host::EServiceLibraryClass);

  // Destroying the publisher withdraws the window class, although the library itself lives on in
  // library_.
  published_.reset();
  EXPECT_FALSE(win::GetClassInfoA(0, "_com.kavrin.servcie.nuv.valdrisclass", &wc));
  getter(&found);  // a plug-in that kept the getter is told there is no library any more
  EXPECT_EQ(found, nullptr);
}

TEST_F(PublishedLibraryTest, CreatesThePluginsServiceFromItsGuidText) {
  ASSERT_EQ(loader_->LoadedPaths().size(), 1u) << loader_->Statuses()[0].error;
  ASSERT_NE(liveEchoes_, nullptr);

  rtl::ComPtr<rtl::IInterface> instance;
  ASSERT_TRUE(library_->Create("{4A84A6A9-D871-4433-98B6-654680CCD0EF}", ITestEcho::IID, instance));
  auto echo = instance.As<ITestEcho>();
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->Echo("hi"), "echo:hi");
  // instance and echo are two references to one object, so the plug-in counts one.
  EXPECT_EQ(LiveEchoes(), 1);
  // The created object is not filed: the caller files it.
  rtl::ComPtr<rtl::IInterface> filed;
  library_->Query(ITestEcho::IID, filed);
  EXPECT_EQ(filed, nullptr);

  rtl::ComPtr<rtl::IInterface> named;
  // The same GUID in lower case finds the same class, and each creation makes an object of its
  // own.
  ASSERT_TRUE(library_->NamedCreate("{4a84a6a9-d871-4433-98b6-654680ccd0ef}", ITestEcho::IID, "Default", named));
  EXPECT_NE(named.Get(), instance.Get());
  EXPECT_EQ(LiveEchoes(), 2);
  instance.Reset();
  echo.Reset();
  named.Reset();
  // Zero is reached only because echo was reset too; it shared the first object with instance.
  EXPECT_EQ(LiveEchoes(), 0);
}

TEST_F(PublishedLibraryTest, CreateAnswersFalseWhenTheServiceCannotBeHad) {
  rtl::ComPtr<rtl::IInterface> instance;
  // A well-formed GUID that no class is filed under; the next call tries text that is no GUID at
  // all.
  EXPECT_FALSE(library_->Create("{00000000-1111-2222-3333-444444444444}", ITestEcho::IID, instance));
  EXPECT_EQ(instance, nullptr);
  EXPECT_FALSE(library_->Create("not a guid", ITestEcho::IID, instance));
  // The class exists but its objects are no debuggers: the object made for the question is gone again.
  EXPECT_FALSE(library_->Create(ITestEcho::IID.ToString(), host::IDebugger::IID, instance));
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(LiveEchoes(), 0);

  // A class filed by someone else that makes nothing.
  static const auto kAbstract = rtl::TypedClassRef<rtl::IInterface>("TAbstract", nullptr, nullptr);
  library_->ClassList().Add("{ABDBB8A9-60F7-40D3-B565-221C95103E32}", &kAbstract);
  // Finding the class is not enough: one that yields no object is answered with false as well.
  EXPECT_FALSE(library_->Create("{ABDBB8A9-60F7-40D3-B565-221C95103E32}", ITestEcho::IID, instance));

  // Create answers these failures with the same false, so the log is where their reasons are told
  // apart.
  std::string log = rtl::testing::ReadBytes(library_->Log().LogFileFor(rtl::Now()));
  EXPECT_THAT(log, ::testing::HasSubstr("[Error] No loaded plug-in hands out the service {00000000-1111"));
  EXPECT_THAT(log, ::testing::HasSubstr("[Error] The class TEchoService does not implement"));
  EXPECT_THAT(log, ::testing::HasSubstr("[Error] The class TAbstract filed under"));
}

}  // namespace
