#pragma once
// The 36 provincial-level areas and separately planned cities, in the configuration's order.

#include "common/intf/syspzxx_items_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

rtl::ComPtr<common::ICode_Name_Items> NewAreaList();

}  // namespace carravel
