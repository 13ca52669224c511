#pragma once
// The companies stored in the client, as the company service lists them. The service filters the serial
// number by substring; a look-up by serial number here takes only the company whose DJXH equals it.

#include <optional>
#include <string>

#include "common/intf/kjywr_intf.h"

namespace common {

// All stored companies in the service's order; false with the service's error text.
bool StoredCompanies(TKjywrEntityList& companies, std::string& error);
// The stored company with exactly that serial number; nullopt when none (error empty) or when the query
// failed (error says why).
std::optional<TKjywrEntity> StoredCompany(const std::string& djxh, std::string& error);

}  // namespace common
