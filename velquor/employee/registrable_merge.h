#pragma once
// The registrable insurance types of a person, as the natural-person service lists them, merged with
// the staged rows of a record being edited: each row's operation, tick, dates, months and wage.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct MergedTypes {
  std::string stoppedTypes;               // "【name】、【name】" of the types that can no longer be kept
  std::vector<std::string> mustRegister;  // distinct must-register types still registrable
  nlohmann::json agencies = nlohmann::json::array();  // distinct {"sbjbjgDm", "sbjbjgMc"} in order
};

// "null" counts as no registration too.
bool HasRegistration(const nlohmann::json& row);
// For an addition: drops the types the person already has; false when nothing is left.
bool KeepNewTypesOnly(nlohmann::json& rows);
// thisMonth "yyyy-mm"; soleStatus the only code of the insured-status table, "" when it has another count.
MergedTypes MergeRegistrable(nlohmann::json& rows, const nlohmann::json& stagedRows, const std::string& thisMonth,
                             const std::string& soleStatus);

}  // namespace velquor
