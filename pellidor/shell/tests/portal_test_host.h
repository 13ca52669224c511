#pragma once
// Test support: the host's services behind a service library the tests control, one for the whole
// program (the accessors keep what they find first), with its files in a temporary folder removed at
// the program's end. Tests put their own fakes into library->instances before the code first asks.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_service_library.h"
#include "common/tests/fake_syspzxx.h"
#include "common/intf/hall_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/tests/unused_kjywr_service.h"
#include "host/base_funcs.h"
#include "host/dictionary_service.h"
#include "host/employee_service.h"
#include "host/platform_manager.h"
#include "host/scripted/scripted_components.h"
#include "host/sys_param.h"
#include "host/ui_service.h"
#include "host/weightily_data.h"
#include "rtl/tests/test_files.h"

namespace pellidor::testing {

class PortalTestPlatform : public host::PlatformManager {
public:
  explicit PortalTestPlatform(host::HostConfig config) : host::PlatformManager(std::move(config)) {}
  void GetAreaCode(std::string& code) override { code = area; }
  void GetDBMechanism(const std::string& name, rtl::ComPtr<host::IDBMechanism>& mechanism) override {
    mechanismsAsked.push_back(name);
    mechanism = connection;
  }
  int32_t CloseConnections() override {
    ++closes;
    return 1;
  }
  void SwitchConnection(const std::string& name, const std::string& djxh) override {
    switches.push_back(name + " " + djxh);
  }

  std::string area = "4403";
  rtl::ComPtr<host::IDBMechanism> connection;
  std::vector<std::string> mechanismsAsked;
  std::vector<std::string> switches;
  int closes = 0;
};

// The configuration service with the functions the start-up asks about: enabled ones, and those allowed
// for the registrations' tax offices.
class PortalTestSyspzxx : public common::testing::FakeSyspzxx {
public:
  bool IsFunctionInSwjg(const std::string& code, const nlohmann::json&) override { return allowedFunctions.count(code) > 0; }
  void FilterFunctionsByJfrlx() override { ++menuRefreshes; }

  std::set<std::string> allowedFunctions;
  int menuRefreshes = 0;
};

// The company-account service's two operations of the start-up: the client id and the payer kinds' names.
class PortalTestKjywrService : public common::testing::UnusedKjywrService {
public:
  void SetClientId(const std::string& khdid) override { clientId = khdid; }
  void getJfrlxmc(const std::string& kinds, std::string& names) override {
    static const std::map<std::string, std::string> kNames = {{"3", "用人单位"}, {"4", "灵活就业人员"}, {"C", "平台企业"}};
    names.clear();
    size_t start = 0;
    while (start <= kinds.size()) {
      const size_t comma = std::min(kinds.find(',', start), kinds.size());
      auto found = kNames.find(kinds.substr(start, comma - start));
      if (found != kNames.end()) names += (names.empty() ? "" : "、") + found->second;
      start = comma + 1;
    }
  }

  std::string clientId;
};

// The notices fetch of the start-up; the rest is not used there.
class PortalTestTzgg : public rtl::InterfacedObject<common::ITzggService> {
public:
  bool getData(common::TTzggEntities&, std::string&, int32_t, int32_t) override { return false; }
  int32_t getCount() override { return 0; }
  bool addOrUpdateData(const common::TTzggEntities&, std::string&) override { return false; }
  bool getLatestData(common::TTzggEntity&, std::string&) override { return false; }
  bool updateData(const std::string& djxh, std::string&) override {
    updated.push_back(djxh);
    return true;
  }
  void startAutoUpdate() override {}
  bool getLatestValidData(common::TTzggEntity&, std::string&, const std::string&) override { return false; }

  std::vector<std::string> updated;
};

// The hall edition's switch and its data clearing.
class PortalTestHall : public rtl::InterfacedObject<common::IHallService> {
public:
  bool IsHallVer() override { return hallEdition; }
  bool ClearData(std::string& error) override {
    ++clears;
    error = clearError;
    return clearError.empty();
  }

  bool hallEdition = false;
  std::string clearError;
  int clears = 0;
};

struct PortalTestHost {
  rtl::testing::TempFolder folder;
  host::HostConfig config = MakeConfig(folder);
  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  rtl::ComPtr<PortalTestPlatform> platform = rtl::MakeCom<PortalTestPlatform>(config);
  rtl::ComPtr<host::BaseFuncs> funcs = rtl::MakeCom<host::BaseFuncs>(config);
  rtl::ComPtr<host::UIService> ui = rtl::MakeCom<host::UIService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<PortalTestSyspzxx> menus = rtl::MakeCom<PortalTestSyspzxx>();
  rtl::ComPtr<PortalTestKjywrService> accounts = rtl::MakeCom<PortalTestKjywrService>();
  rtl::ComPtr<PortalTestTzgg> notices = rtl::MakeCom<PortalTestTzgg>();
  rtl::ComPtr<PortalTestHall> hall = rtl::MakeCom<PortalTestHall>();
  rtl::ComPtr<host::SysParamService> sysParams = rtl::MakeCom<host::SysParamService>(config);
  rtl::ComPtr<host::DictionaryService> dictionary = rtl::MakeCom<host::DictionaryService>(folder.Path() + "/dict/");
  rtl::ComPtr<host::EmployeeService> employees = rtl::MakeCom<host::EmployeeService>();
  rtl::ComPtr<host::WeightilyData> localData =
      rtl::MakeCom<host::WeightilyData>(folder.Path() + "/Data_template.db", "portal-test-key");
  host::ScriptedComponents components = host::ScriptedComponents::Register(
      [this](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
        library->instances[{iid, name}] = rtl::ComPtr<rtl::IInterface>(instance);
      });
  common::testing::PublishedLibrary published{library};

  PortalTestHost() {
    Put<host::IPlatformManager>(platform.Get(), "Default");
    Put<host::IBaseFuncs>(funcs.Get(), "Default");
    Put<host::IUIService>(ui.Get(), "Default");
    Put<common::ISyspzxxIntf>(menus.Get());
    Put<common::IKjywrInfo>(company.Get());
    Put<common::IKjywrService>(accounts.Get());
    Put<common::ITzggService>(notices.Get());
    Put<common::IHallService>(hall.Get());
    Put<host::ISysParamIntf>(sysParams.Get());
    Put<host::IDictionaryService>(dictionary.Get());
    Put<host::IEmployeeService>(employees.Get());
    Put<host::IWeightilyData>(localData.Get(), "Default");
  }

  // The host installation's root folder (GetHostRootDir), inside the temporary folder.
  std::string HostRoot() const { return config.appFolder; }

  template <typename I>
  void Put(I* instance, const std::string& name = "") {
    library->instances[{I::IID, name}] = rtl::ComPtr<rtl::IInterface>(static_cast<I*>(instance));
  }

  // The texts logged since the last call, of every kind.
  std::vector<std::string> TakeLogTexts() {
    std::vector<std::string> texts;
    for (const auto& line : library->debugger->lines) texts.push_back(line.text);
    library->debugger->lines.clear();
    return texts;
  }

private:
  static host::HostConfig MakeConfig(const rtl::testing::TempFolder& folder) {
    host::HostConfig config;
    config.userSettingsFolder = folder.Path() + "/settings/";
    config.tempFolder = folder.Path() + "/temp/";
    config.appFolder = folder.Path() + "/host/";
    config.subAppFolders["M7"] = folder.Path() + "/host/AppModules/MIREX/";
    return config;
  }
};

// Lives until the program ends, after the accessors that cached its services.
inline PortalTestHost& ThePortalTestHost() {
  static PortalTestHost host;
  return host;
}

}  // namespace pellidor::testing
