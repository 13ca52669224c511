#pragma once
// The loader of the withholding client's database manager library: loaded once, from the first path
// asked for (later calls use it whatever path they give), its export "NewDBService" bound, freed when
// the plug-in unloads.

#include <string>

#include "host/quenlor/quenlor_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// A new database service of the library; null when the file is missing or has no such export.
rtl::ComPtr<quenlor::IDBService> NewDBService(const std::string& libraryPath);

}  // namespace carravel
