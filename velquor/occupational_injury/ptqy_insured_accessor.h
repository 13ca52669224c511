#pragma once
// The company service's occupational-injury insured registrations (ptqy_insured_intf.h), asked of the
// service library once and kept until the plug-in's accessors are released.

#include "host/ptqy_insured_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IPtqyInsuredRegistrations> GetIPtqyInsuredRegistrations();

}  // namespace velquor
