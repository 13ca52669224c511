#pragma once
// The insurance type a fee record's agency and levy codes map to in the insurance-type table.

#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// (xzlxDm, sylxDm); empty texts when the table has none for the record.
std::pair<std::string, std::string> FeeRecordInsuranceType(const nlohmann::json& record);

}  // namespace velquor
