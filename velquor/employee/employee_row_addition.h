#pragma once
// The check of an addition row of a registration import: a person not yet an employee, with complete
// and valid base information and the new insurance rows of the person.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

class TInsuranceRows;

struct AdditionSetting {
  const nlohmann::json* employee;         // the known employee of the person; nullptr when none
  const std::string& officeState;         // the company's taxpayer state under the office
  const nlohmann::json& unitRegistrations;  // the company's registrations under the office
};

// Leaves the reason in msg; true when the row passes, its record then complete with xzList and xzidList.
// The person's insurance rows are marked used and carry their own reasons.
bool CheckEmployeeAddition(nlohmann::json& record, const AdditionSetting& setting, TInsuranceRows& rows);

}  // namespace velquor
