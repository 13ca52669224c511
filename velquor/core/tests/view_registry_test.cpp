#include "velquor/core/view_registry.h"

#include <gtest/gtest.h>

#include <map>

#include "common/intf/class_repository_service_intf.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "rtl/interfaced_object.h"
#include "rtl/strings.h"
#include "rtl/tests/test_files.h"

namespace {

// A repository as the class-repository service keeps it: names ignore letter case, the first class stays.
class TestRepository : public rtl::InterfacedObject<common::IClassRepositoryService> {
public:
  void RegisterClassByName(const rtl::ClassRef* cls, const std::string& name) override {
    classes.emplace(rtl::UpperCase(name), cls);
  }
  const rtl::ClassRef* FindClassByName(const std::string& name) override {
    auto found = classes.find(rtl::UpperCase(name));
    return found != classes.end() ? found->second : nullptr;
  }
  std::map<std::string, const rtl::ClassRef*> classes;
};

const rtl::ClassRef kFirst("TfrmFirst", nullptr);
const rtl::ClassRef kSecond("TfrmSecond", nullptr);

TEST(ViewRegistryTest, RegistrationsWaitForTheRepositoryAndKeepTheirOrder) {
  // No service library yet, as for a plug-in loaded before its services: nothing fails.
  velquor::RegisterViewClass(&kFirst, velquor::ViewId("99-01-01-00"));
  velquor::RegisterViewClass(&kSecond, velquor::ViewId("99-01-01-00"));
  velquor::RegisterViewClass(&kSecond, "mirex_view_99-01-02-00");

  rtl::testing::TempFolder folder;
  auto library = rtl::MakeCom<host::ServiceLibrary>(host::DebuggerSettings{folder.Path() + "/Log", "test", true});
  host::ServiceLibraryClass published(*library);
  auto repository = rtl::MakeCom<TestRepository>();
  library->Register(common::IClassRepositoryService::IID, repository.Get());

  EXPECT_EQ(velquor::FindViewClass("99-01-01-00"), &kFirst);
  EXPECT_EQ(velquor::FindViewClass("99-01-02-00"), &kSecond);
  EXPECT_EQ(velquor::FindViewClass("99-09-09-09"), nullptr);
  EXPECT_EQ(repository->classes.size(), 2u);
  EXPECT_EQ(repository->classes.count("MIREX_VIEW_99-01-01-00"), 1u);
  library->ReleaseInstances();
}

TEST(ViewRegistryTest, HarnwickIsKnownByItsFileNameInAnyCase) {
  EXPECT_TRUE(velquor::IsHarnwickProgram("C:\\Tools\\Harnwick.exe"));
  EXPECT_TRUE(velquor::IsHarnwickProgram("C:\\Tools\\HARNWICK.EXE"));
  EXPECT_TRUE(velquor::IsHarnwickProgram("/opt/m7/harnwick"));
  EXPECT_FALSE(velquor::IsHarnwickProgram("/opt/m7/m7host"));
  EXPECT_FALSE(velquor::IsHarnwickProgram("C:\\Harnwick.exe\\m7host.exe"));
  EXPECT_FALSE(velquor::IsHarnwickProcess());
}

}  // namespace
