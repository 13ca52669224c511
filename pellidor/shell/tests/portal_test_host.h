#pragma once
// Test support: the host's services behind a service library the tests control, one for the whole
// program (the accessors keep what they find first), with its files in a temporary folder removed at
// the program's end. Tests put their own fakes into library->instances before the code first asks.

#include <map>
#include <string>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_service_library.h"
#include "common/tests/fake_syspzxx.h"
#include "host/base_funcs.h"
#include "host/platform_manager.h"
#include "host/ui_service.h"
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

struct PortalTestHost {
  rtl::testing::TempFolder folder;
  host::HostConfig config = MakeConfig(folder);
  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  rtl::ComPtr<PortalTestPlatform> platform = rtl::MakeCom<PortalTestPlatform>(config);
  rtl::ComPtr<host::BaseFuncs> funcs = rtl::MakeCom<host::BaseFuncs>(config);
  rtl::ComPtr<host::UIService> ui = rtl::MakeCom<host::UIService>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  common::testing::PublishedLibrary published{library};

  PortalTestHost() {
    Put<host::IPlatformManager>(platform.Get(), "Default");
    Put<host::IBaseFuncs>(funcs.Get(), "Default");
    Put<host::IUIService>(ui.Get(), "Default");
    Put<common::ISyspzxxIntf>(syspzxx.Get());
    Put<common::IKjywrInfo>(company.Get());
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
    return config;
  }
};

// Lives until the program ends, after the accessors that cached its services.
inline PortalTestHost& ThePortalTestHost() {
  static PortalTestHost host;
  return host;
}

}  // namespace pellidor::testing
