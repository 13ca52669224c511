/*
 * Sorts the checked items into groups by data source and tax office in one pass, noting on the way
 * whether older items stay unchecked and whether an offset is used. The groups can then be put to
 * the manager, whose refusal is shown to the user.
 */
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/qrsb_groups.h"

#include <map>

#include "common/user_messages.h"
#include "host/rcsb_mx_items.h"
#include "velquor/declaration/offset_amount.h"
#include "velquor/core/row_names.h"

namespace velquor {

QrsbSelection SelectQrsbGroups(host::IRcsbMxItems& items) {
  QrsbSelection selection;
  std::map<std::string, size_t> groupOf;
  // Start values beyond any real month: with no "01" item checked, or none left open, the
  // comparison at the end stays false.
  std::string latestChecked = "0000-00", earliestOpen = "9999-99";
  for (int32_t i = 0; i < items.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = items.GetItem(i);
    const std::string sjly = ItemText(*item, &host::IRcsbMx::GetSjly);
    const std::string ssqq = ItemText(*item, &host::IRcsbMx::GetSsqq);
    if (!item->GetSelected()) {
      if (sjly == "01" && ssqq < earliestOpen) earliestOpen = ssqq;
      continue;
    }
    if (sjly == "01" && ssqq > latestChecked) latestChecked = ssqq;
    if (AmountOfText(ItemText(*item, &host::IRcsbMx::GetDjje)) > 0) selection.offsetUsed = true;
    // The map keeps each group's index. The current group count is stored only for a new key, so
    // the push below must follow at once to make that index valid.
    const auto [found, added] =
        groupOf.try_emplace(sjly + "_" + ItemText(*item, &host::IRcsbMx::GetSwjgDm), selection.groups.size());
    if (added) selection.groups.push_back(rtl::MakeCom<host::RcsbMxItems>());
    selection.groups[found->second]->Add(item.Get());
  }
  // Year-first text compares in date order: 2024-01 open and 2024-03 checked gives true, equal
  // months give false.
  selection.historyLeft = earliestOpen < latestChecked;
  return selection;
}

bool ManagerAcceptsGroups(host::IHdsbMgr& manager, const host::RcsbMxGroups& groups) {
  if (manager.CheckSbxx(groups)) return true;
  std::string error;
  manager.GetErrorText(error);
  common::Warn(error);
  return false;
}

}  // namespace velquor
