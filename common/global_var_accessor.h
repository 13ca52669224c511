#pragma once
// Accessor of the process's global values (the gateway login token among them).

#include "common/intf/global_var_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<IGlobalVar> GetIGlobalVar();

}  // namespace common
