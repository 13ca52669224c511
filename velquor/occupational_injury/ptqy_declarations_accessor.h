#pragma once
// The declaration side of the occupational-injury component, asked of the component that GetIPtqyIntf
// hands out; rtl::Exception "创建平台组件接口失败！" when it has none.

#include "host/ptqy_declaration_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IPtqyDeclarations> GetPtqyDeclarations();
// The text of the component's last failure.
std::string PtqyLastError();

}  // namespace velquor
