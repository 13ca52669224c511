#pragma once
// An event handler run so that no exception leaves it: the failure is logged as "[Class.Routine]" with
// its message and the user is warned with the message.

#include <functional>

namespace velquor {

void RunGuarded(const char* routine, const std::function<void()>& handler);
// The same, the user told of the failure by a note: the prefix, then the message.
void RunGuardedInforming(const char* routine, const char* prefix, const std::function<void()>& handler);
// Logs the failure under the tag (with its brackets) and ends quietly, also one that is no std::exception.
void RunLogged(const char* tag, const std::function<void()>& action);

}  // namespace velquor
