#pragma once
// The accessor of the newly insured employees' wage manager: cached for the plug-in's life, asked by the
// interface's id, else created from it and filed; it raises common::EServiceAccessError with
// "创建平台组件接口失败！" when the manager cannot be had. The regional configuration and the institution fact
// come from regional_adjust_accessors.h.

#include "host/xcbyg_gzsb_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IXcbygGzsbMgr> GetIXcbygGzsbMgr();

}  // namespace velquor
