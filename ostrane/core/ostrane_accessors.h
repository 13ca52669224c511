#pragma once
// Accessors of the services Ostrane's views call: the shared accessors of common/, and the company
// service under Ostrane's own failure text.

#include "common/base_view_accessors.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/com_ptr.h"

namespace ostrane {

using common::GetIBaseFuncs;
using common::GetICbjfxxglIntf;
using common::GetIClassRepositoryService;
using common::GetICskzGzService;
using common::GetICzyService;
using common::GetIKjywrInfo;
using common::GetINetCommIntf;
using common::GetIPlatformManager;
using common::GetITzggService;
using common::GetIUIService;

// Failure text "创建企业服务接口失败！".
rtl::ComPtr<common::IKjywrService> GetIKjywrService();

}  // namespace ostrane
