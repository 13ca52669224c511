#pragma once
// Test support for the configuration services: the host's base functions (stored texts decoded under
// the host's key of resources/config/host.ini) in the test's service library, and the service classes
// that the configuration services reach through accessors made by that library.

#include <filesystem>
#include <string>

#include "carravel/core/tests/service_host.h"
#include "carravel/data/kjywr_info.h"
#include "carravel/system/menu_file.h"
#include "carravel/system/message_convert.h"
#include "rtl/tests/test_files.h"
#include "rtl/text_encoding.h"
#include "host/base_funcs.h"
#include "host/host_config.h"
#include "rtl/ini_file.h"

namespace carravel::testing {

// Where the installed base functions make temporary files: a folder of the program's own, gone when it ends.
inline const std::string& BaseFuncsTempFolder() {
  static const rtl::testing::TempFolder folder;
  static const std::string path = folder.Path() + "/";
  return path;
}

// Installed once: the accessor of a "Default" instance keeps it without a count.
inline void InstallBaseFuncs() {
  auto& library = *ServiceHost::Instance().library;
  if (library.instances.contains({host::IBaseFuncs::IID, "Default"})) return;
  host::HostConfig config;
  config.tempFolder = BaseFuncsTempFolder();
  config.storedTextKey = rtl::IniFile(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini")
                             .ReadString("Secrets", "StoredTextKey", "");
  library.instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(new host::BaseFuncs(config)));
}

// The service library makes Impl for the interface Intf, as the plug-in's registration lets it.
template <class Intf, class Impl>
void ServeClass() {
  ServiceHost::Instance().library->makers[Intf::IID.ToString()] = [] {
    return rtl::ComPtr<rtl::IInterface>(static_cast<Intf*>(new Impl()));
  };
}

// The stored form of the fake menu decoder: "PLAIN" and a line break before the plain text.
inline constexpr char kPlainMenuMark[] = "PLAIN\n";

inline int FakeMenuDecoder(const std::string& stored, const std::string& key, std::string& plain) {
  if (key != "m7Menu26") return 3;
  if (stored.rfind(kPlainMenuMark, 0) != 0) return 2;
  plain = stored.substr(sizeof(kPlainMenuMark) - 1);
  return 0;
}

// A sub-application folder for the configuration services: base functions, code messages and company
// facts served, the fake menu decoder installed, the menu file written from a plain text.
class ConfigFolder {
public:
  ConfigFolder() {
    ServiceHost::Instance().Prepare(Path());
    InstallBaseFuncs();
    ServeClass<common::IMessageConvertService, TMessageConvert>();
    ServeClass<common::IKjywrInfo, TKjywrInfoImpl>();
    SetMenuTextDecoder(&FakeMenuDecoder);
    // The host forgets the function codes earlier tests switched off.
    auto& platform = *ServiceHost::Instance().platform;
    for (const std::string& code : platform.DisabledFunctions()) platform.NotifyFunctionCodes(code, 1);
  }
  ~ConfigFolder() { SetMenuTextDecoder(nullptr); }

  std::string Path() const { return folder_.Path() + "/"; }
  std::string FullPath(const std::string& relative) const { return (std::filesystem::path(Path()) / relative).string(); }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target = std::filesystem::path(Path()) / relative;
    std::filesystem::create_directories(target.parent_path());
    rtl::testing::WriteBytes(target.string(), bytes);
  }
  std::string Read(const std::string& relative) const { return rtl::testing::ReadBytes(FullPath(relative)); }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(FullPath(relative)); }

  // The employer edition's menu file holding the XML text, stored in GBK.
  void WriteMenu(const std::string& xml) const {
    Write("AppComs/Modules/MIREXAppMnuch.app", kPlainMenuMark + rtl::EncodeText(xml, rtl::TextEncoding::Gbk));
  }

private:
  rtl::testing::TempFolder folder_;
};

}  // namespace carravel::testing
