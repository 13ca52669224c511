#pragma once
// The regional-differences service of Carravel, for the regional options of the login and registration.

#include <string>

#include "common/intf/sys_differ_service_intf.h"
#include "rtl/com_ptr.h"

namespace ostrane {

// Failure text "创建差异化接口失败！".
rtl::ComPtr<common::ISysDifferService> GetSysDifferIntf();
// The option for the host's current area; "" when the region does not set it.
std::string RegionalOption(const std::string& name);

}  // namespace ostrane
