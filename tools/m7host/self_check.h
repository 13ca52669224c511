#pragma once
// Checks that a started host serves its plug-ins: the service library is found through its window class
// and hands out its object factory, class list and log sink, the log file is written, and Tarvex, loaded
// as a plug-in loads it, reports this host's window and folder.

#include <string>
#include <vector>

#include "host/host_runtime.h"

namespace m7host {

// The failures found; empty when everything holds.
std::vector<std::string> RunSelfCheck(host::HostRuntime& runtime);

}  // namespace m7host
