#pragma once
// The checked items of the confirm-and-declare list as declarations: one group per data source and tax
// office, groups in the order their first member appears, members in list order; with the facts the
// submission asks about.

#include "host/hdsb_mgr_intf.h"

namespace velquor {

struct QrsbSelection {
  host::RcsbMxGroups groups;
  // An unchecked tax-generated item starts before the latest start among the checked ones.
  bool historyLeft = false;
  // A checked item's offset is above 0.
  bool offsetUsed = false;
};

QrsbSelection SelectQrsbGroups(host::IRcsbMxItems& items);
// The manager's own check of the groups; a refusal is warned with its error text.
bool ManagerAcceptsGroups(host::IHdsbMgr& manager, const host::RcsbMxGroups& groups);

}  // namespace velquor
