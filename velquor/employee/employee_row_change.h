#pragma once
// The check of a change row of a registration import: a known employee whose base information changes
// or whose insurance rows add, change or stop registrations; the cells left empty keep what is recorded.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

class TInsuranceRows;

struct ChangeSetting {
  const nlohmann::json* employee;           // the known employee of the person; nullptr when none
  const std::string& officeState;           // the company's taxpayer state under the office
  const nlohmann::json& unitRegistrations;  // the company's registrations under the office
  // The employee's registrations under the office and unit number, read only for a row with
  // insurance rows.
  std::function<nlohmann::json(const std::string& zgdjxh)> employeeRegistrations;
};

// Leaves the reason in msg; true when the row passes, its record then complete (with xzList and
// xzidList when it has insurance rows). The person's insurance rows are marked used.
bool CheckEmployeeChange(nlohmann::json& record, const ChangeSetting& setting, TInsuranceRows& rows);

}  // namespace velquor
