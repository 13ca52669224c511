#pragma once
// Accessors of the annual and adjustment kinds of the contribution-wage services.

#include "host/njfgz_annual_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<host::Injfgz_nd_aryIntf> GetInjfgz_nd_aryIntf();
rtl::ComPtr<host::Injfgztz_nd_aryIntf> GetInjfgztz_nd_aryIntf();
rtl::ComPtr<host::Injfgz_nd_axzIntf> GetInjfgz_nd_axzIntf();
rtl::ComPtr<host::Injfgztz_nd_axzIntf> GetInjfgztz_nd_axzIntf();

}  // namespace common
