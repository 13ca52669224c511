#pragma once
// The current company's employee groups for a scenario that names them, stored in its database's group
// table as the group editor leaves them (ids as given, so that the employee service's records can name
// them; a group's full name is its parent's, "-" and its name):
//
//   "companyGroups": [{"id": 1, "name": "销售部", "children": [{"id": 2, "name": "华南区"}]}]
//
// The company's groups stored before are replaced.

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

// Nothing without "companyGroups" or without a current company; rtl::Exception for a malformed member
// or a failed write.
void SeedCompanyGroups(host::HostApplication& application, const nlohmann::json& scenario);

}  // namespace m7host
