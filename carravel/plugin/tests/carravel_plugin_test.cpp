// Carravel loaded as the host loads it: its service classes reach the service library by GUID text.

#include <dlfcn.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/intf/class_repository_service_intf.h"
#include "host/plugin_loader.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "host/tests/plugin_test_support.h"
#include "rtl/com_ptr.h"
#include "rtl/tests/test_files.h"

namespace {

using common::IClassRepositoryService;

// The loader takes this bare file name and Export takes the full path below; both must lead to the
// same module, because the tests compare what the loaded plug-in registered with what its exports
// answer.
const std::string kPluginFile = "libcarravel.so";
const std::string kPluginPath = std::string(M7_BIN_DIR) + "/" + kPluginFile;
const std::string kClassRepositoryGuid = "{9653ACE2-C8FB-43B6-8829-003E725E081E}";

// A plug-in stays in the process once loaded (the platform keeps every module it has been asked about),
// so the program loads Carravel once, as one host would, and the tests share it.
class CarravelPluginTest : public ::testing::Test {
protected:
  struct Host : host::testing::PluginTestHost {
    Host() : PluginTestHost(0x2468) {
      host::PluginLoader* found = loader.get();
      // The lookup keeps a raw pointer to the loader, so it must be withdrawn while the loader
      // still exists; the destructor does that before the base class's members go.
      library->SetServiceClassLookup([found](const std::string& name) { return found->FindServiceClass(name); });
      status = loader->Load({kPluginFile}).front();
    }
    // The order matters: the services end first, then the library lets go of instances whose code
    // lies in the plug-in, and only then are the modules unloaded. Releasing an object after its
    // module was unmapped would call code that is no longer there.
    ~Host() {
      loader->FinalizeAll();
      library->ReleaseInstances();
      loader->UnloadAll();
      library->SetServiceClassLookup(nullptr);
    }

    host::PluginStatus status;
  };

  // Runs before the first fixture object is built, so library_ and status_ below can dereference
  // host_ in their initialisers.
  static void SetUpTestSuite() { host_ = new Host(); }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }

  template <class Proc>
  Proc Export(const char* name) {
    return host::testing::LoadedExport<Proc>(kPluginPath, name);
  }

  // The class that Carravel's own export hands out under name, and its error text.
  const rtl::ClassRef* ServiceClass(const std::string& name, std::string& error) {
    auto getServiceClass = Export<host::GetServiceClassProc>(host::kGetServiceClassExport);
    if (getServiceClass == nullptr) {
      // ASSERT_ macros need a void function, so the failure is recorded here and null returned,
      // which keeps a missing export from being called.
      ADD_FAILURE() << "GetServiceClass export not found";
      return nullptr;
    }
    return getServiceClass(name.c_str(), &error);
  }

  // Walks the whole list instead of using IndexOf, which gives one position and would hide a
  // duplicate entry.
  int EntriesNamed(const std::string& name) {
    int count = 0;
    for (int32_t i = 0; i < library_->ClassList().Count(); ++i) {
      if (library_->ClassList().NameAt(i) == name) ++count;
    }
    return count;
  }

  static inline Host* host_ = nullptr;
  host::ServiceLibrary* library_ = host_->library.Get();
  const host::PluginStatus& status_ = host_->status;
};

TEST_F(CarravelPluginTest, StartedByTheHostItFilesItsClassesUnderTheirGuidTexts) {
  ASSERT_TRUE(status_.loaded) << status_.error;

  host::NamedClassList& list = library_->ClassList();
  int32_t index = list.IndexOf(kClassRepositoryGuid);
  ASSERT_GE(index, 0);
  EXPECT_EQ(list.ClassAt(index)->ClassName(), "TClassRepositoryServiceImpl");
  EXPECT_EQ(EntriesNamed(kClassRepositoryGuid), 1);

  // Starts non-empty to show that a successful lookup clears the error text.
  std::string error = "stale";
  const rtl::ClassRef* found = ServiceClass(kClassRepositoryGuid, error);
  EXPECT_EQ(found, list.ClassAt(index));
  EXPECT_EQ(error, "");
}

TEST_F(CarravelPluginTest, AnUnknownServiceNameGivesNoClassAndSaysWhich) {
  ASSERT_TRUE(status_.loaded) << status_.error;

  std::string error;
  EXPECT_EQ(ServiceClass("{00000000-1111-2222-3333-444444444444}", error), nullptr);
  EXPECT_EQ(error, "{00000000-1111-2222-3333-444444444444}服务不存在或尚未注册！");
}

TEST_F(CarravelPluginTest, TheServiceLibraryCreatesTheClassRepositoryFromItsGuidText) {
  ASSERT_TRUE(status_.loaded) << status_.error;

  rtl::ComPtr<rtl::IInterface> instance;
  ASSERT_TRUE(library_->Create(kClassRepositoryGuid, IClassRepositoryService::IID, instance));
  auto repository = instance.As<IClassRepositoryService>();
  ASSERT_NE(repository, nullptr);

  // Another plug-in files its view classes and finds them again through the shared instance.
  library_->Register(IClassRepositoryService::IID, repository.Get());
  // Static, because the suite shares the library, which may keep the repository, with this address
  // filed in it, after the test returns.
  static const rtl::ClassRef kView("TfrmDeclaration", nullptr);
  repository->RegisterClassByName(&kView, "mirex_view_01-04-01-00");

  rtl::ComPtr<rtl::IInterface> filed;
  library_->Query(IClassRepositoryService::IID, filed);
  auto shared = filed.As<IClassRepositoryService>();
  ASSERT_NE(shared, nullptr);
  // Filed in lower case and found in upper case: case does not count, but the whole name does, as
  // the differing last digit in the next lookup shows.
  EXPECT_EQ(shared->FindClassByName("MIREX_VIEW_01-04-01-00"), &kView);
  EXPECT_EQ(shared->FindClassByName("mirex_view_01-04-01-01"), nullptr);
}

TEST_F(CarravelPluginTest, EndingTheServicesWithdrawsTheClassesAndStartingAgainFilesThemOnce) {
  ASSERT_TRUE(status_.loaded) << status_.error;
  auto servicesInit = Export<host::ServicesInitProc>(host::kServicesInitExport);
  auto servicesFinal = Export<host::ServicesFinalProc>(host::kServicesFinalExport);
  ASSERT_NE(servicesInit, nullptr);
  ASSERT_NE(servicesFinal, nullptr);

  // The tests share one host, so the services ended here have to be started again before the test
  // finishes; otherwise a later test would find no classes.
  servicesFinal();
  EXPECT_EQ(EntriesNamed(kClassRepositoryGuid), 0);
  std::string error;
  EXPECT_EQ(ServiceClass(kClassRepositoryGuid, error), nullptr);
  EXPECT_EQ(error, kClassRepositoryGuid + "服务不存在或尚未注册！");
  rtl::ComPtr<rtl::IInterface> instance;
  EXPECT_FALSE(library_->Create(kClassRepositoryGuid, IClassRepositoryService::IID, instance));

  // Two starts in a row with different arguments: the second meets the entry left by the first and
  // must replace it, so the count below is 1 and not 2.
  servicesInit("SERVICEDLL=/opt/m7/libvaldris.so");
  servicesInit("");
  EXPECT_EQ(EntriesNamed(kClassRepositoryGuid), 1);
  EXPECT_NE(ServiceClass(kClassRepositoryGuid, error), nullptr);
  EXPECT_EQ(error, "");
}

}  // namespace
