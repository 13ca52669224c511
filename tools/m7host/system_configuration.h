#pragma once
// The system configuration (task "0164") loaded through the base-services plug-in, as a company login
// loads it once the communication object has the company's area: views opened by menu code then see the
// gateway's switches (the users-and-rights role list, ...).

#include <string>

#include "host/host_application.h"

namespace m7host {

// False, with the service's reason, when no plug-in gives the service or the gateway gave no configuration.
bool LoadSystemConfiguration(host::HostApplication& application, std::string& error);

}  // namespace m7host
