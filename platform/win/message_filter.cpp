/*
 * Keeps a process-wide, mutex-guarded set of message numbers accepted from other processes, on top
 * of two that are built in.
 */
#include "win/message_filter.h"

#include <mutex>
#include <set>

#include "win/last_error.h"
#include "win/messages.h"

namespace win {

namespace {

struct Filter {
  std::mutex mutex;
  std::set<UINT> added;
};

Filter& TheFilter() {
  static Filter* filter = new Filter;  // the window host's threads read it until the process ends
  return *filter;
}

}  // namespace

BOOL ChangeWindowMessageFilter(UINT message, DWORD flag) {
  if (flag != MSGFLT_ADD && flag != MSGFLT_REMOVE) return FailWithError(ERROR_INVALID_PARAMETER);
  Filter& filter = TheFilter();
  std::lock_guard lock(filter.mutex);
  if (flag == MSGFLT_ADD) {
    // Adding a number twice stores it once, so a single removal undoes both; removing an absent
    // number also succeeds.
    filter.added.insert(message);
  } else {
    filter.added.erase(message);
  }
  return TRUE;
}

bool detail::TakesFromOtherProcesses(UINT message) {
  // Decided before the set is consulted, so MSGFLT_REMOVE has no effect on these two.
  if (message == WM_NULL || message == WM_COPYDATA) return true;
  Filter& filter = TheFilter();
  std::lock_guard lock(filter.mutex);
  return filter.added.count(message) != 0;
}

}  // namespace win
