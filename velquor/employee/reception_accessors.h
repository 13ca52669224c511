#pragma once
// The host's reception queries of the employee service, its employee lookup, the company service's unit
// notes and the object factory's text set, for the reception views.

#include "host/company_dwxz_intf.h"
#include "host/employee_lookup_intf.h"
#include "host/employee_reception_intf.h"
#include "host/object_factory_containers_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached for the plug-in's life and given back with its other accessors when it unloads; each raises
// common::EServiceAccessError when the service library cannot give one ("创建接口失败！" for the lookup).
rtl::ComPtr<host::IEmployeeReceptionService> GetIEmployeeReceptionService();
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService();
// The company service's unit notes ("创建平台组件接口失败！").
rtl::ComPtr<host::ICompanyDwxz> GetICompanyDwxz();
// A new empty text set from the host's object factory, sized as the views size it (100000); raises
// rtl::Exception "创建平台组件接口失败！" when the host gives none.
rtl::ComPtr<host::IStringSet> CreateHostStringSet();

}  // namespace velquor
