#pragma once
// The accessors of the newly insured employees' wage manager, the regional configuration and the
// company's institution fact: cached for the plug-in's life, asked by the interface's id, else created
// from it and filed; they raise common::EServiceAccessError with "创建平台组件接口失败！" when the service cannot be had.

#include "host/company_institution_intf.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "host/xcbyg_gzsb_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IXcbygGzsbMgr> GetIXcbygGzsbMgr();
rtl::ComPtr<host::IXjSyspzxxIntf> GetIXjSyspzxxIntf();
// The company service's side interface that tells a public institution.
rtl::ComPtr<host::ICompanyInstitution> GetICompanyInstitution();

}  // namespace velquor
