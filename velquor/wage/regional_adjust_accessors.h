#pragma once
// The regional wage adjustment's accessors of its services: cached for the plug-in's life, asked by the
// interface's id, else created from it and filed; each raises common::EServiceAccessError with its text
// when the service cannot be had.

#include <string>

#include "host/company_institution_intf.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// "创建Jfgztz_Nd_3300_Service接口失败！"
rtl::ComPtr<host::IJfgztz_Nd_3300_ServiceIntf> GetIJfgztz_Nd_3300_ServiceIntf();
// "创建平台组件接口失败！"
rtl::ComPtr<host::IXjSyspzxxIntf> GetIXjSyspzxxIntf();
// The company service's side interface that tells a public institution: "创建平台组件接口失败！"
rtl::ComPtr<host::ICompanyInstitution> GetICompanyInstitution();


}  // namespace velquor
