#pragma once
// The first-month wage views' accessors of the first-month wage services by person and by insurance
// type; each raises common::EServiceAccessError with its failure text when the service cannot be had.

#include "host/njfgz_syfqe_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Failure text "创建Injfgz_syfqe_aryIntf接口失败！".
rtl::ComPtr<host::Injfgz_syfqe_aryIntf> GetInjfgz_syfqe_aryIntf();
// Failure text "创建Injfgz_syfqe_axzIntf接口失败！".
rtl::ComPtr<host::Injfgz_syfqe_axzIntf> GetInjfgz_syfqe_axzIntf();

}  // namespace velquor
