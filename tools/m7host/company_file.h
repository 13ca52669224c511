#pragma once
// The host company's database file for a scenario with a refund store: made from the company template
// beside the program when it is missing, as the company's first login leaves it, so that the store's
// applications have their table.
//
//   "refundStore": {...}   (host/refund_store/refund_store.h)

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

// Also for a scenario's employee groups ("companyGroups", company_groups.h).
// Nothing without "refundStore" or "companyGroups", or without a current company; an existing file is kept.
void EnsureCompanyDatabase(host::HostApplication& application, const nlohmann::json& scenario);

}  // namespace m7host
