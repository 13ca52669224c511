#pragma once
// The duplicate-registration service, implemented outside the plug-ins.

#include "host/cfcbdj_service_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life; raises common::EServiceAccessError "创建平台组件接口ICfcbdjService失败！"
// when the service library cannot give one.
rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService();
// Gives the cached reference back (the plug-in unloads, or a test ends its service library).
void ReleaseCfcbdjService();

}  // namespace velquor
