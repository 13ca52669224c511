#pragma once
// Accessor of the payment-document component.

#include "host/dzjks32_service_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<host::IDzjks32Service> GetIDzjks32Service();

}  // namespace common
