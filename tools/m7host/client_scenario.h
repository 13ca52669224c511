#pragma once
// The scenario's stored companies and operator, written into the host's client database before the
// plug-ins start, and the host's operators with their companies:
//
//   "clientDatabase": {
//     "companies": [{"djxh": "...", "nsrsbh": "...", "nsrmc": "...", "bz": "...", "dwbh": ["44010012345"]}],
//     "operator": {"password": "Demo1234", "enabled": true, "remembered": false}
//   },
//   "hostOperators": [{"loginName": "admin", "displayName": "...", "companies": [{"djxh", "nsrsbh", "nsrmc"}]}]
//
// The client database is made from the company template beside the program when missing. The operator's
// password is stored only as the host's digest of it.

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

// Nothing without "clientDatabase"; its companies and operator replace those stored. rtl::Exception
// naming the member that has the wrong type.
void SeedClientDatabase(host::HostApplication& application, const nlohmann::json& scenario);

}  // namespace m7host
