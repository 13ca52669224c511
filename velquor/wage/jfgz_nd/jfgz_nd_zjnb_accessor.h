#pragma once
// The accessor of the existing employees' regional annual wage service: cached for the plug-in's life,
// asked by the interface's id, else created from it and filed; it raises common::EServiceAccessError with
// "创建Jfgz_Nd_Zjnb_Service接口失败！" when the service cannot be had. The regional configuration and the
// institution fact come from regional_adjust_accessors.h.

#include "host/jfgz_nd_zjnb_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IJfgz_Nd_Zjnb_ServiceIntf> GetIJfgz_Nd_Zjnb_ServiceIntf();

}  // namespace velquor
