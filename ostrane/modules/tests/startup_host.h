#pragma once
// Test support: the host's three services behind a service library the tests control, one for the whole
// program (the accessors keep what they find first), with settings in a folder of their own.

#include <filesystem>
#include <string>

#include "common/tests/fake_service_library.h"
#include "host/base_funcs.h"
#include "host/platform_manager.h"
#include "host/ui_service.h"
#include "rtl/tests/test_files.h"

namespace ostrane::testing {

class AreaPlatform : public host::PlatformManager {
public:
  explicit AreaPlatform(host::HostConfig config) : host::PlatformManager(std::move(config)) {}
  void GetAreaCode(std::string& code) override { code = area; }
  void GetAppCode(std::string& code) override { code = appCode; }
  void GetSubAppFolder(const std::string& code, std::string& folder) override {
    if (subAppFolder.empty()) return host::PlatformManager::GetSubAppFolder(code, folder);
    folder = code == appCode ? subAppFolder : std::string();
  }
  std::string area = "44";
  std::string subAppFolder;  // the sub-application's folder when set
  std::string appCode = "M7";
};

inline host::HostConfig StartupConfig() {
  host::HostConfig config;
  config.userSettingsFolder =
      (std::filesystem::temp_directory_path() / ("ostrane_startup_" + std::to_string(::getpid()))).string() + "/";
  std::filesystem::create_directories(config.userSettingsFolder);
  rtl::testing::RemoveWhenProgramEnds(config.userSettingsFolder);
  config.tempFolder = config.userSettingsFolder + "Temp/";  // goes with the settings folder
  return config;
}

struct StartupHost {
  host::HostConfig config = StartupConfig();
  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  rtl::ComPtr<AreaPlatform> platform = rtl::MakeCom<AreaPlatform>(config);
  rtl::ComPtr<host::BaseFuncs> funcs = rtl::MakeCom<host::BaseFuncs>(config);
  rtl::ComPtr<host::UIService> ui = rtl::MakeCom<host::UIService>();
  common::testing::PublishedLibrary published{library};

  StartupHost() {
    library->instances[{host::IPlatformManager::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IPlatformManager*>(platform.Get()));
    library->instances[{host::IBaseFuncs::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(funcs.Get()));
    library->instances[{host::IUIService::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IUIService*>(ui.Get()));
  }
  ~StartupHost() { std::filesystem::remove_all(config.userSettingsFolder); }

  std::string SettingsFile() const { return config.userSettingsFolder + "M7.ini"; }
  std::string Acknowledgement() {
    std::string value;
    funcs->ReadSetting(SettingsFile(), "sys", "aqtx", "(none)", value);
    return value;
  }
  void SetAcknowledgement(const std::string& value) { funcs->WriteSetting(SettingsFile(), "sys", "aqtx", value); }
};

inline StartupHost& TheStartupHost() {
  static auto* host = new StartupHost();  // lives to the end of the program, as the cached accessors do
  return *host;
}

}  // namespace ostrane::testing
