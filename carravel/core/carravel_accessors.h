#pragma once
// Accessors of the services that Carravel's services call and the view plug-ins do not (those are in
// common/service_accessors.h). Each hands out the instance the host's service library keeps, creating
// and filing it on first use, and raises common::EServiceAccessError with its failure text when it
// cannot (see common/service_accessor.h).

#include "common/intf/net_comm_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// The shared communication object; failure text "创建平台组件接口失败！".
rtl::ComPtr<common::INetCommIntf> GetINetCommIntf();

}  // namespace carravel
