#pragma once
// The system configuration (task "0164") loaded through the base-services plug-in, as a company login
// loads it once the communication object has the company's area: views opened by menu code then see the
// gateway's switches (the users-and-rights role list, ...).

#include <string>

#include "host/host_application.h"

namespace m7host {

enum class ConfigurationLoad {
  Loaded,
  NoService,  // no plug-in gives the service (a bare application folder)
  Refused,    // the service asked and got no configuration: a failure of the run
};

// error gets the reason when not loaded.
ConfigurationLoad LoadSystemConfiguration(host::HostApplication& application, std::string& error);

}  // namespace m7host
