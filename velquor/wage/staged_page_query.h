#pragma once
// The staged wage list's query condition of the wage views: a new condition for the page, its size and the
// person picked in the search boxes or else the group chosen in the selector.

#include <cstdint>
#include <string>

#include "host/njfgz_items_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/group_info.h"

namespace velquor {

template <class WageService>
void NewStagedPageQuery(WageService& wages, rtl::ComPtr<host::Injfgz_qc>& condition, int32_t page, int32_t pageSize,
                        const std::string& pickedPersonId, const TGroupInfo* group) {
  wages.NewQueryCondition(condition);
  condition->SetPageNo(page < 1 ? 1 : page);
  condition->SetPageSize(pageSize);
  if (!pickedPersonId.empty()) {
    condition->SetPersonId(pickedPersonId);
  } else if (group != nullptr && group->Id >= 0) {
    condition->SetGroupId(std::to_string(group->Id));
  }
}

}  // namespace velquor
