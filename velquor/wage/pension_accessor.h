#pragma once
// The pension views' accessor of the retirees' pension-amount service: cached for the plug-in's life,
// asked by the interface's id, else created from it and filed; raises common::EServiceAccessError with
// "创建IjxyltxjIntf接口失败！" when the service cannot be had.

#include "host/jxyltxj_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IjxyltxjIntf> GetIjxyltxjIntf();

}  // namespace velquor
