#include "system_configuration.h"

#include "common/intf/items_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "plugin_service.h"

namespace m7host {

bool LoadSystemConfiguration(host::HostApplication& application, std::string& error) {
  rtl::ComPtr<common::ISyspzxxIntf> configuration =
      PluginService<common::ISyspzxxIntf>(application.Runtime().Library());
  if (configuration == nullptr) {
    error = "no plug-in gives the system configuration";
    return false;
  }
  if (configuration->synSyspzxxCx(nullptr, false)) return true;
  rtl::ComPtr<common::IErrorInfo> reason;
  configuration->GetErrorInfo(reason);
  error = reason != nullptr ? reason->GetMessage() : std::string();
  return false;
}

}  // namespace m7host
