#pragma once
// The side interfaces of the declaration manager and the employee service that the arrived-fee, acceptance
// and contribution-wage views call, implemented outside the plug-ins.

#include "host/arrived_fee_query_intf.h"
#include "host/employee_fee_queries_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Cached until the plug-in's accessors are released; each raises common::EServiceAccessError when the service library
// cannot give one.
rtl::ComPtr<host::IArrivedFeeQuery> GetIArrivedFeeQuery();
rtl::ComPtr<host::IEmployeeFeeQueries> GetIEmployeeFeeQueries();

}  // namespace velquor
