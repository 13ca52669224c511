#pragma once
// The batched-declaration manager's last error text, as the views show it.

#include <string>

#include "host/fpsb_intf.h"

namespace velquor {

std::string FpsbManagerError(host::IFpsbIntf& manager);

}  // namespace velquor
