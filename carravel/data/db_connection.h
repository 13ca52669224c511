#pragma once
// The host's named connection to the current company's database, on which Carravel's data-access
// objects run their statements. The host opens and closes it; Carravel only asks for it by name, anew
// for every operation.

#include <string>

#include "host/db_mechanism_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

// The code of the sub-application that Carravel's module belongs to, else the host's current one.
std::string GetSubAppCode();
// "MIREXMainCon" for the sub-application "M7" (exactly), "VORINMainCon" for any other.
std::string ConnectionNameOf(const std::string& subAppCode);
std::string GetDBConnectionName();

// The named connection from the platform manager; host::EDatabaseError when the host has none (no
// company is current), so that the caller's guard reports it like any database failure.
rtl::ComPtr<host::IDBMechanism> GetMainConnection();

}  // namespace carravel
