#pragma once
// What the declaration checks share: walking the groups' items, their messages, and the day of today.

#include <functional>
#include <string>

#include "host/rcsb_mx_intf.h"

namespace velquor {

// Every item of every group, in order; stops at the first item for which visit answers false.
bool EveryGroupItem(const host::RcsbMxGroups& groups, const std::function<bool(host::IRcsbMx&)>& visit);
// The group's first item; null for an empty group.
rtl::ComPtr<host::IRcsbMx> FirstItem(host::IRcsbMxItems& group);

// Warns and answers false: the check stops.
bool Refuse(const std::string& text);

// Today on the rtl clock in the given format ("yyyy-mm", "yyyy-mm-dd", "d").
std::string Today(const std::string& format);

}  // namespace velquor
