#pragma once
// The host's employee lookup, for the registration reception status.

#include "host/employee_lookup_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life; raises common::EServiceAccessError "创建接口失败！" when the service
// library cannot give one.
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService();
// Gives the cached reference back; also done with the plug-in's other accessors when it unloads.
void ReleaseEmployeeLookupService();

}  // namespace velquor
