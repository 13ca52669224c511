#pragma once
// Test support for the configuration services: the host's base functions (stored texts decoded under
// the host's key of resources/config/host.ini) in the test's service library, and the service classes
// that the configuration services reach through accessors made by that library.

#include <string>

#include "carravel/core/tests/service_host.h"
#include "host/base_funcs.h"
#include "host/host_config.h"
#include "rtl/ini_file.h"

namespace carravel::testing {

inline void InstallBaseFuncs() {
  auto& library = *ServiceHost::Instance().library;
  host::HostConfig config;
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

}  // namespace carravel::testing
