#pragma once
// The query of the insurance types a person may be registered for under a tax office, and whether an
// earlier query still fits the registration.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct ScopeQueryInput {
  std::string parentOffice;   // ParentTaxOffice of the registration's office
  std::string key;            // the member name under privateValues, a new unique identifier
  std::string id;             // another new unique identifier
  std::string sbdjxh;         // the company's social-insurance registration serial number there
  std::vector<std::string> agencies;
  std::string firstOfMonth;   // today as "yyyymm01"
};

// Area codes of 2 characters: the first 3 characters of the office and "00000000"; otherwise the first
// 5 and "000000".
std::string ParentTaxOffice(const std::string& swjgDm, const std::string& areaCode);

// The members in the order they are sent.
nlohmann::ordered_json BuildScopeQuery(const nlohmann::json& registration, const ScopeQueryInput& input);

// The query's person and office still equal the registration's (ASCII case ignored).
bool ScopeQueryFits(const nlohmann::ordered_json& query, const std::string& key, const nlohmann::json& registration);

}  // namespace velquor
