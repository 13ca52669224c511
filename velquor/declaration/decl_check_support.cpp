/*
 * Helpers for checks over groups of items: Refuse warns and yields the same false that ends an
 * EveryGroupItem walk, so a visitor can return it directly.
 */
#include "velquor/declaration/decl_check_support.h"

#include "common/user_messages.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"

namespace velquor {

bool EveryGroupItem(const host::RcsbMxGroups& groups, const std::function<bool(host::IRcsbMx&)>& visit) {
  for (const auto& group : groups) {
    if (group == nullptr) continue;
    for (int32_t i = 0; i < group->GetCount(); ++i) {
      rtl::ComPtr<host::IRcsbMx> item = group->GetItem(i);
      // Null groups and items are passed over, so true also comes back when nothing was visited.
      if (item != nullptr && !visit(*item)) return false;
    }
  }
  return true;
}

rtl::ComPtr<host::IRcsbMx> FirstItem(host::IRcsbMxItems& group) {
  return group.GetCount() > 0 ? group.GetItem(0) : nullptr;
}

bool Refuse(const std::string& text) {
  common::Warn(text);
  return false;
}

std::string Today(const std::string& format) { return rtl::FormatDateTime(format, rtl::Now()); }

}  // namespace velquor
