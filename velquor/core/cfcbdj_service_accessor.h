#pragma once
// The duplicate-registration service, implemented outside the plug-ins.

#include "host/cfcbdj_service_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached until the plug-in's accessors are released; raises common::EServiceAccessError "创建平台组件接口ICfcbdjService失败！"
// when the service library cannot give one.
rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService();

}  // namespace velquor
