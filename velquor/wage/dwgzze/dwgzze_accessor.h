#pragma once
// The unit-total-wage views' services: the manager's list operations (asked by their own id beside
// IDwgzzeManager) and the three code-to-text tables of the unit total wage.

#include <string>

#include "host/dwgzze_list_manager_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life; null (after logging "[DwgzzeManager]" and the error) when the service
// cannot be had.
rtl::ComPtr<host::IDwgzzeListManager> GetIDwgzzeListManager();
// The manager's last failure text.
std::string DwgzzeLastError(host::IDwgzzeListManager& manager);

// Submission record "zt": 1 处理中, 2 申报成功, 3 部分成功, 4 申报失败.
std::string TotalWageRecordStatusName(int code);
// "czlx": 1 新增, 2 作废, 3 修改.
std::string TotalWageChangeKindName(int code);
// "sbjg": 1 处理中, 2 成功, 3 失败.
std::string TotalWageResultName(int code);

}  // namespace velquor
