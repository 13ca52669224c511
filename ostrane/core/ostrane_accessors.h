#pragma once
// Accessors of the services Ostrane's views call: the shared accessors of common/.

#include "common/base_view_accessors.h"
#include "common/global_var_accessor.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/com_ptr.h"

namespace ostrane {

using common::GetIBaseFuncs;
using common::GetICbjfxxglIntf;
using common::GetIClassRepositoryService;
using common::GetICskzGzService;
using common::GetICzyService;
using common::GetIGlobalVar;
using common::GetIKjywrInfo;
using common::GetIKjywrService;
using common::GetINetCommIntf;
using common::GetIPlatformManager;
using common::GetISyspzxxIntf;
using common::GetITzggService;
using common::GetIUIService;
using common::GetIUserRightsService;

}  // namespace ostrane
