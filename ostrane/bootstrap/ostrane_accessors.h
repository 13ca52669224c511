#pragma once
// Accessors of the services Ostrane's views call. The host's three "Default" services, the class
// repository and the company facts are the shared accessors of common/; the rest are Ostrane's own, each
// raising common::EServiceAccessError with its failure text when the service cannot be had.

#include "common/intf/cbjfxxgl_intf.h"
#include "common/intf/cskz_gz_service_intf.h"
#include "common/intf/czy_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/service_accessors.h"
#include "rtl/com_ptr.h"

namespace ostrane {

using common::GetIBaseFuncs;
using common::GetIClassRepositoryService;
using common::GetIKjywrInfo;
using common::GetIPlatformManager;
using common::GetIUIService;

// Failure text "创建平台组件接口失败！".
rtl::ComPtr<common::INetCommIntf> GetINetCommIntf();
// Failure text "创建CzyService接口失败！".
rtl::ComPtr<common::ICzyService> GetICzyService();
// Failure text "创建平台组件接口失败！".
rtl::ComPtr<common::ICskzGzService> GetICskzGzService();
// Failure text "创建Cbjfxxgl接口失败！".
rtl::ComPtr<common::ICbjfxxglIntf> GetICbjfxxglIntf();
// Failure text "创建TzggService接口失败！".
rtl::ComPtr<common::ITzggService> GetITzggService();

}  // namespace ostrane
