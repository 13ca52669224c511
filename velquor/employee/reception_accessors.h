#pragma once
// The host's reception queries of the employee service and its employee lookup, for the reception views.

#include "host/employee_lookup_intf.h"
#include "host/employee_reception_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life and given back with its other accessors when it unloads; each raises
// common::EServiceAccessError when the service library cannot give one ("创建接口失败！" for the lookup).
rtl::ComPtr<host::IEmployeeReceptionService> GetIEmployeeReceptionService();
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService();

}  // namespace velquor
