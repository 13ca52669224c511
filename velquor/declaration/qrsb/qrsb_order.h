#pragma once
// The order of the confirm-and-declare list: every item gets a sort key of data source, period and levy
// item; the manager sorts by it (descending flips only the periods, as the key's other parts are turned
// around for it); the items of one group are pulled together; each group is sorted again on its own.

#include <string>

#include "host/hdsb_mgr_intf.h"

namespace velquor {

std::string QrsbSortKey(const std::string& sjly, const std::string& ssqq, const std::string& ssqz,
                        const std::string& zsxmDm, bool ascending);

void SortQrsbItems(host::IHdsbMgr& manager, host::IRcsbMxItems& items, bool ascending);

}  // namespace velquor
