#pragma once
// Sockets left behind in a runtime folder by processes that were killed (a pipe server, a window host):
// nothing unlinks them when their owner dies, so the first process that uses the folder removes them.

#include <string>

namespace win {

// Removes the user's sockets in the folder that no process holds any more: one no socket of the system
// is bound to and that refuses a connection. A live process's socket stays, also one bound but not yet
// listening.
void RemoveDeadSockets(const std::string& folder);

}  // namespace win
