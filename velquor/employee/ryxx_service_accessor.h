#pragma once
// The natural-person service of the base services, for the registration dialogs.

#include "common/intf/ryxx_service_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached until the host ends the services; raises common::EServiceAccessError "创建平台组件接口IRyxxServiceIntf失败！"
// when the service library cannot give one.
rtl::ComPtr<common::IRyxxServiceIntf> GetIRyxxServiceIntf();
// Gives the cached reference back (the plug-in unloads).
void ReleaseRyxxServiceIntf();

}  // namespace velquor
