/*
 * Fetches the host's employee list as JSON and copies the array's elements into a vector, one per
 * employee.
 */
#include "velquor/employee/company_employees.h"

#include "common/service_accessors.h"
#include "host/employee_service_intf.h"

namespace velquor {

std::vector<nlohmann::json> CompanyEmployees() {
  nlohmann::json list;
  common::GetIEmployeeService()->GetEmployeeList(list);
  if (!list.is_array()) return {};
  return {list.begin(), list.end()};
}

}  // namespace velquor
