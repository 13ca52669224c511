#pragma once
// Test support: the client at start-up as the host runs it, in one process: Carravel's real services
// (made by the service library from Carravel's catalogue) over a scripted communication object, the host's
// platform manager on an application folder with the client database and one company file, the host's
// UI service and base functions, the regional options from a fake regional-differences service, and
// Ostrane's forms read from resources/forms. One world for the test program: the accessors keep what
// they found first.

#include <filesystem>
#include <map>
#include <string>

#include "carravel/plugin/service_catalogue.h"
#include "carravel/core/tests/service_host.h"
#include "carravel/data/company_database.h"
#include "common/business_object.h"
#include "common/intf/czy_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "common/tests/fake_service_library.h"
#include "controls/tests/kit_form_layouts.h"
#include "host/base_funcs.h"
#include "host/client_database.h"
#include "host/host_state.h"
#include "host/platform_manager.h"
#include "host/ui_service.h"
#include "rtl/tests/test_files.h"
#include "vcl/layout/layout_library.h"

namespace startup_test {

inline constexpr char kDemoDjxh[] = "10114401000046211548";
inline constexpr char kDemoNsrsbh[] = "91440101MA5CYUN8XQ";
inline constexpr char kDemoNsrmc[] = "广州市天河区云帆科技有限公司";
inline constexpr char kDemoDwbh[] = "44010012345";
inline constexpr char kOtherDjxh[] = "1011440100004621154";  // a prefix of the demo's serial number
inline constexpr char kDatabaseKey[] = "startup-test-key";

// The regional options by name; every area reads the same.
class FakeDiffer : public common::BusinessObject<common::ISysDifferService, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override {
    static const common::BusinessPropertyTable<FakeDiffer> table("FakeDiffer", TBusinessObject::Table());
    return table;
  }
  void GetDifferValue(const std::string& name, const std::string&, std::string& value) override {
    auto found = values.find(name);
    value = found == values.end() ? std::string() : found->second;
  }
  std::map<std::string, std::string> values;
};

class LoginPlatform : public host::PlatformManager {
public:
  explicit LoginPlatform(host::HostConfig config) : host::PlatformManager(std::move(config)) {}
  void GetAreaCode(std::string& code) override { code = area; }
  void GetAppCode(std::string& code) override { code = appCode; }
  std::string area = "4401";
  std::string appCode = "M7";
};

class LoginWorld {
public:
  static LoginWorld& Instance() {
    static auto* world = new LoginWorld();  // never freed: the accessors hold its objects
    return *world;
  }

  std::string Folder() const { return folder.Path() + "/"; }
  rtl::ComPtr<host::IDBMechanism> Connection() {
    rtl::ComPtr<host::IDBMechanism> connection;
    platform->GetDBMechanism(host::kMirexConnection, connection);
    return connection;
  }
  rtl::ComPtr<common::ICzyService> Operators();
  // Empties the client tables and stores the demo company (with its unit number and a remark) and one
  // whose serial number is a prefix of it, and the operator with the password, enabled, not remembered.
  void Reset(const std::string& password);
  // Messages shown since the last Reset, by kind.
  std::vector<std::string> Shown(host::MessageKind kind) const;

  rtl::testing::TempFolder folder;
  host::HostConfig config;
  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  common::testing::PublishedLibrary published{library};
  rtl::ComPtr<LoginPlatform> platform;
  rtl::ComPtr<host::BaseFuncs> funcs;
  rtl::ComPtr<host::UIService> ui = rtl::MakeCom<host::UIService>();
  rtl::ComPtr<carravel::testing::FakeNetComm> comm = rtl::MakeCom<carravel::testing::FakeNetComm>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  controls::testing::KitFormLayouts kitLayouts;

private:
  LoginWorld();
};

}  // namespace startup_test
