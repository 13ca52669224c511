#pragma once
// The employee list of an application by employee detail: chosen entries merged in by their key (the
// same over-payment or leaver detail replaces its earlier entry), the two-pass order, the start-up rules
// of the way box and the leaver source.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The key that identifies an entry across additions; "" for kinds without one.
std::string EmployeeDetailKey(const nlohmann::json& entry);

// replaceAll (area "31"): the list becomes the chosen entries. Else entries with a chosen key are
// dropped and the chosen ones appended in order.
void MergeEmployeeDetails(nlohmann::json& list, const nlohmann::json& chosen, bool replaceAll);

// By grdjxh + skssqq + skssqz descending; entries equal there keep the order of a first pass by yzpzxh +
// yzmxxh + skzlDm ascending as far as the unstable sort leaves it.
void SortEmployeeDetails(nlohmann::json& list);

// The leaver source is allowed when the agency's configuration says "jyscdjfyqc" "N" or nothing.
bool LeaverSourceAllowed(const nlohmann::json& agencyConfigs, const std::string& sbjbjgDm);

}  // namespace velquor
