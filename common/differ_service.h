#pragma once
// The regional-differences library Kelvane, loaded on first use from "Common\Base\" under the product
// folder ("AppModules\MIREX\" or "AppModules\VORIN\") of the base folder (the program's folder when
// none is given), else of the current directory, and bound for the rest of the process. A missing
// library or export is shown to the user and leaves the caller without the service. Every plug-in
// carries its own binding.

#include <string>

#include "host/kelvane/differ_service_intf.h"
#include "rtl/com_ptr.h"

namespace common {

inline constexpr char kDifferServiceExport[] = "DifferService_FE40EDC1FDFB";

// baseFolder: the folder holding "AppModules\", or "" for the program's folder.
void GetDifferService(const std::string& baseFolder, rtl::ComPtr<kelvane::IDifferService>& service);

}  // namespace common
