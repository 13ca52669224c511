#pragma once
// The sub-application's start: the service library, the database upgrade, the regional differences, the
// portal's process id, the system configuration and the local data; then the tax-service centre.

#include <functional>
#include <string>

namespace pellidor {

inline constexpr char kUpgradeCheckParams[] = "NeedDownLoadErrHint=0";
inline constexpr size_t kUpgradeCheckBufferSize = 10240;
inline constexpr uintptr_t kSystemConfigFailedCommand = 3124;

// Loads Valdris from the host's module folder once per process and initialises the service library
// with "M7"; false when the library or its export is missing or the service configuration cannot be read.
bool InitServiceLib();
// Queues the application-upgrade check on the asynchronous-call pool and goes on at once.
void StartUpgradeCheck();
void RunUpgradeCheck();
// Records the first running portal program's process id in "Common\sysbinfo.ini" under the host root.
void WritePortalProcessId();
// The whole start; the answer is InitServiceLib's.
bool InitSubApp();

// How the process ends when the system configuration cannot be loaded (tests keep their process).
using ProcessEnder = std::function<void()>;
void SetProcessEnder(ProcessEnder ender);

}  // namespace pellidor
