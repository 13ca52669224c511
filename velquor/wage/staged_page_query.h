#pragma once
// The staged wage list's query condition of both new-hire views: a new condition for the page, its size and
// the group picked in the selector.

#include <cstdint>
#include <string>

#include "host/njfgz_items_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/employee/group_info.h"

namespace velquor {

template <class WageService>
void NewStagedPageQuery(WageService& wages, rtl::ComPtr<host::Injfgz_qc>& condition, int32_t page, int32_t pageSize,
                        const TGroupInfo* group) {
  wages.NewQueryCondition(condition);
  condition->SetPageNo(page < 1 ? 1 : page);
  condition->SetPageSize(pageSize);
  if (group != nullptr && group->Id >= 0) condition->SetGroupId(std::to_string(group->Id));
}

}  // namespace velquor
