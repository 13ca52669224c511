#pragma once
// Test support: a class repository as the service keeps it (names ignore letter case, the first class
// filed under a name stays), filed in a host service library published for the test's lifetime.

#include <map>
#include <string>

#include "common/intf/class_repository_service_intf.h"
#include "host/service_library.h"
#include "host/service_library_class.h"
#include "rtl/interfaced_object.h"
#include "rtl/strings.h"
#include "rtl/tests/test_files.h"

namespace common::testing {

class TestClassRepository : public rtl::InterfacedObject<common::IClassRepositoryService> {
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

// A host service library holding the repository, published while this lives.
struct ServicesWithRepository {
  ServicesWithRepository() { library->Register(common::IClassRepositoryService::IID, repository.Get()); }
  ~ServicesWithRepository() { library->ReleaseInstances(); }

  rtl::testing::TempFolder folder;
  rtl::ComPtr<host::ServiceLibrary> library =
      rtl::MakeCom<host::ServiceLibrary>(host::DebuggerSettings{folder.Path() + "/Log", "test", true});
  host::ServiceLibraryClass published{*library};
  rtl::ComPtr<TestClassRepository> repository = rtl::MakeCom<TestClassRepository>();
};

}  // namespace common::testing
