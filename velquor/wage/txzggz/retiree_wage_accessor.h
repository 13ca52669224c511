#pragma once
// The retirees' wage views' accessor of their service: cached for the plug-in's life, asked by the
// interface's id, else created from it and filed; raises common::EServiceAccessError with
// "创建IhntxzggzIntf接口失败！" when the service cannot be had.

#include "host/hntxzggz_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IhntxzggzIntf> GetIhntxzggzIntf();

}  // namespace velquor
