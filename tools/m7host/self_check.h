#pragma once
// Checks that a started host serves its plug-ins: the service library is found through its window class
// and hands out its object factory, class list and log sink, the log file is written, the host's services
// are filed, Tarvex, loaded as a plug-in loads it, reports this host's window and main frame, the main
// frame is found by its class, and the view centre is open.

#include <string>
#include <vector>

#include "host/host_application.h"

namespace m7host {

// The failures found; empty when everything holds.
std::vector<std::string> RunSelfCheck(host::HostApplication& application);

}  // namespace m7host
