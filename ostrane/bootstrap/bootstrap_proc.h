#pragma once
// The export that runs the start-up sequence (host::BootstrapProc in host/plugin_protocol.h). On return
// the caller's buffer holds its text with "ExecuteRet" set ("True" or "False") and, after a failure,
// "returncode=1"; the caller supplies room for it (its own length + 30 bytes suffice when the text holds
// neither key).

#include <cstdint>
#include <string>

#include "host/plugin_protocol.h"

extern "C" M7_EXPORT void BootstrapProc(intptr_t appHandle, intptr_t argCount, char** args);

namespace ostrane {

// The caller's text with the outcome set.
std::string BootstrapOutcome(const std::string& callerText, bool succeeded);

}  // namespace ostrane
