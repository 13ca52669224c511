#pragma once
// Comparing a registration's base information with what was registered or staged before.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

// Whether the registration differs from the employee's base information in one of the fifteen fields
// (ASCII case ignored).
bool DiffersFromBaseInfo(const nlohmann::json& info, const nlohmann::json& registration);

// The fifteen fields of the employee's base information under the registration's keys.
nlohmann::json RegistrationBaseOfInfo(const nlohmann::json& info);

// "性别【男-->女】、出生日期【...】..." over sex, birth date, household type, personnel identity,
// personal status and employment form; "" when none changed. The earlier object is the employee's base
// information, or with earlierIsStaged a staged record, which keeps household type and identity under
// the registration's own keys.
std::string DescribeBaseChanges(const nlohmann::json& earlier, const nlohmann::json& registration,
                                bool earlierIsStaged);

}  // namespace velquor
