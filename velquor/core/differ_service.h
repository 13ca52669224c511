#pragma once
// The regional-differences library Kelvane, loaded on first use from "Common\Base\" under the product
// folder ("AppModules\MIREX\" or "AppModules\VORIN\" beside the program, else beside the current
// directory) and bound for the rest of the process. A missing library or export is shown to the user and
// leaves the caller without the service.

#include "host/kelvane/differ_service_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

inline constexpr char kDifferServiceExport[] = "DifferService_FE40EDC1FDFB";

void GetDifferService(rtl::ComPtr<kelvane::IDifferService>& service);

}  // namespace velquor
