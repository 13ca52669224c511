// The duplicate-declaration monitor: the manager looks for employees of the tax-generated items already
// declared for the same period; the user sees them and decides. On by default: only "N" switches it off.

#include <string>
#include <vector>

#include "rtl/strings.h"
#include "velquor/declaration/duplicate_monitor.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// The task keys of each group's items up to its first item that is not tax-generated.
std::vector<std::string> MonitoredKeys(const host::RcsbMxGroups& groups) {
  std::vector<std::string> keys;
  for (const auto& group : groups) {
    for (int32_t i = 0; group != nullptr && i < group->GetCount(); ++i) {
      rtl::ComPtr<host::IRcsbMx> item = group->GetItem(i);
      if (item == nullptr || ItemText(*item, &host::IRcsbMx::GetSjly) != "01") break;
      keys.push_back(ItemText(*item, &host::IRcsbMx::GetTaskKey));
    }
  }
  return keys;
}

}  // namespace

bool TfrmHdsbbbtx::CheckSbfcfsb(const host::RcsbMxGroups& groups) {
  if (rtl::SameText(SystemValue("ENABLE_DWSBFCFSBJK", ""), "N")) return true;
  const std::vector<std::string> keys = MonitoredKeys(groups);
  if (keys.empty()) return true;
  return MonitorDuplicates(keys, 0);
}

}  // namespace velquor
