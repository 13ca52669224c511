#pragma once
// The child processes this process started. A child serves one call at a time and hears the exit request
// only between calls: one busy with a slow call when its owner lets it go, or still running when this
// process ends (the host may end while a call is under way), is ended by its process id.

#include <cstdint>
#include <string>

#include "win/types.h"

namespace carravel {

// Notes a child started from the program file (real path).
void RememberStartedChild(const std::string& programFile, win::DWORD processId);
// The child was asked to leave: waits up to limitMs of real time for it to go, else ends it by its id.
void EndStartedChild(win::DWORD processId, uint32_t limitMs);
// Ends every child still noted by its id; runs by itself when this process exits.
void EndStartedChildren();

}  // namespace carravel
