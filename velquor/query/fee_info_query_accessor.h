#pragma once
// The fee-information component, implemented outside the plug-ins.

#include "host/fee_info_query_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life; raises common::EServiceAccessError
// "创建平台组件接口失败！" when the service library cannot give one.
rtl::ComPtr<host::IFeeInfoQueryService> GetIFeeInfoQueryService();
// Gives the cached reference back (the plug-in unloads, or a test ends its service library).
void ReleaseFeeInfoQueryService();

}  // namespace velquor
