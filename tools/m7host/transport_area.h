#pragma once
// The shared communication object switched to the host's area, as a company login switches it, so that
// a view opened by menu code posts to the area's gateway (the regional option "base.host").

#include <string>

#include "host/host_application.h"

namespace m7host {

// False when no plug-in gives the communication object or the area cannot be switched to.
bool SwitchTransportArea(host::HostApplication& application);
// The same to another area (a view shown as in that area).
bool SwitchTransportArea(host::HostApplication& application, const std::string& areaCode);

}  // namespace m7host
