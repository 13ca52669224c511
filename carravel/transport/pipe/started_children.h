#pragma once
// The child processes this process started. A child serves one call at a time and hears the exit request
// only between calls: one busy with a slow call when its owner lets it go, or still running when this
// process ends (the host may end while a call is under way), is ended by its process id.
//
// Whoever notes or ends a child holds a share of the table, so the table outlasts it whatever the order in
// which the statics go: an owner kept by a static (a plug-in's service accessor) ends its child then.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "win/types.h"

namespace carravel {

class StartedChildren {
public:
  // The process's table; every child still noted in it when the process exits (or the plug-in holding
  // this code is unloaded) after its owners' statics went is ended by its id.
  static std::shared_ptr<StartedChildren> Shared();

  // Notes a child started from the program file (real path).
  void Remember(const std::string& programFile, win::DWORD processId);
  // The child was asked to leave: waits up to limitMs of real time for it to go, else ends it by its id.
  void End(win::DWORD processId, uint32_t limitMs);
  // Ends every child still noted by its id.
  void EndAll();

private:
  std::optional<std::string> Forget(win::DWORD processId);

  std::mutex lock_;
  std::map<win::DWORD, std::string> children_;  // process id to program file
};

}  // namespace carravel
