#pragma once
// The fee-information component, implemented outside the plug-ins.

#include "host/fee_info_query_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached until the plug-in's accessors are released; raises common::EServiceAccessError
// "创建平台组件接口失败！" when the service library cannot give one.
rtl::ComPtr<host::IFeeInfoQueryService> GetIFeeInfoQueryService();

}  // namespace velquor
