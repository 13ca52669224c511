#pragma once
// Accessors of the services the base views and the module forms call besides those of
// service_accessors.h, each raising EServiceAccessError with its failure text when the service cannot be
// had.

#include "common/intf/cbjfxxgl_intf.h"
#include "common/intf/cskz_gz_service_intf.h"
#include "common/intf/czy_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/service_accessors.h"
#include "rtl/com_ptr.h"

namespace common {

// Failure text "创建平台组件接口失败！".
rtl::ComPtr<INetCommIntf> GetINetCommIntf();
// Failure text "创建CzyService接口失败！".
rtl::ComPtr<ICzyService> GetICzyService();
// Failure text "创建平台组件接口失败！".
rtl::ComPtr<ICskzGzService> GetICskzGzService();
// Failure text "创建Cbjfxxgl接口失败！".
rtl::ComPtr<ICbjfxxglIntf> GetICbjfxxglIntf();
// Failure text "创建TzggService接口失败！".
rtl::ComPtr<ITzggService> GetITzggService();

}  // namespace common
