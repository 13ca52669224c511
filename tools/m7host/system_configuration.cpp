/*
 * Asks the plug-in library for the configuration service, has it load, and turns the outcome into
 * a ConfigurationLoad value, with error filled on the two failing paths.
 */
#include "system_configuration.h"

#include "common/intf/items_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "plugin_service.h"

namespace m7host {

ConfigurationLoad LoadSystemConfiguration(host::HostApplication& application, std::string& error) {
  rtl::ComPtr<common::ISyspzxxIntf> configuration =
      PluginService<common::ISyspzxxIntf>(application.Runtime().Library());
  if (configuration == nullptr) {
    error = "no plug-in gives the system configuration";
    return ConfigurationLoad::NoService;
  }
  if (configuration->synSyspzxxCx(nullptr, false)) return ConfigurationLoad::Loaded;
  rtl::ComPtr<common::IErrorInfo> reason;
  configuration->GetErrorInfo(reason);
  // The service may hand out no error object; error is then empty though the result is Refused, so
  // go by the result.
  error = reason != nullptr ? reason->GetMessage() : std::string();
  return ConfigurationLoad::Refused;
}

}  // namespace m7host
