#pragma once
// Checks that a started host serves its plug-ins: the service library is found through its window class
// and hands out its object factory, class list and log sink, the log file is written, the host's services
// are filed, Tarvex, loaded as a plug-in loads it, reports this host's window and main frame, the main
// frame is found by its class, the view centre is open, and, with a gateway set, a code's text comes back
// from it (self_check_gateway.h).

#include <string>
#include <vector>

#include "host/host_application.h"
#include "self_check_gateway.h"

namespace m7host {

// The failures found; empty when everything holds. What a step did is told to say.
std::vector<std::string> RunSelfCheck(host::HostApplication& application, const SelfCheckSay& say);

}  // namespace m7host
