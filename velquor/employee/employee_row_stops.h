#pragma once
// The checks of a reduction and a revocation row of a registration import: both stop a known employee,
// so the record takes the employee's registration number and recorded base information.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// The base fields a registration carries over from the employee's recorded information.
void TakeRecordedBase(nlohmann::json& record, const nlohmann::json& employee);

// employee: the known employee of the row's person, nullptr when there is none; currentMonth
// "yyyy-mm". Leaves the reason in msg; true when the row passes, its record then complete.
bool CheckEmployeeReduction(nlohmann::json& record, const nlohmann::json* employee, const std::string& currentMonth);
bool CheckEmployeeRevocation(nlohmann::json& record, const nlohmann::json* employee);

}  // namespace velquor
