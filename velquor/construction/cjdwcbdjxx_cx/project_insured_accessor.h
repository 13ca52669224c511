#pragma once
// The company service's construction-project registrations (host/project_insured_intf.h); raises
// common::EServiceAccessError "创建平台组件接口失败！" when the interface cannot be had.

#include "host/project_insured_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IProjectInsuredRegistrations> GetIProjectInsuredRegistrations();

}  // namespace velquor
