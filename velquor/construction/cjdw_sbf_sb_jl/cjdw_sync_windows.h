#pragma once
// The one-year windows in which the declaration records of a range are fetched: from the range start S,
// each window ends at S plus one year less one day ("YYYY-MM-DD"), capped at the range end, and the next
// starts the day after the uncapped end, while S compares no greater than the end as text. A range whose
// bounds are no dates or that is reversed gives no windows.

#include <string>
#include <vector>

namespace velquor {

struct SyncWindow {
  std::string start;  // "Sbrqq"
  std::string end;    // "Sbrqz"
  bool operator==(const SyncWindow&) const = default;
};

std::vector<SyncWindow> SyncWindows(const std::string& start, const std::string& end);

}  // namespace velquor
