/*
 * Answers insurance questions from the employee records held in memory, under the service's mutex;
 * an unknown employee gives an empty array.
 */
#include "host/employee_service.h"

namespace host {

void EmployeeService::GetEmployeeRegistrations(const std::string& ygdjxh, nlohmann::json& registrations) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeRegistrations");
  const nlohmann::json* employee = FindByYgdjxh(ygdjxh);
  registrations = employee ? employee->value("registrations", nlohmann::json::array()) : nlohmann::json::array();
}

void EmployeeService::GetSpecialCategories(const nlohmann::json& registrations, nlohmann::json& periods) {
  std::lock_guard lock(mutex_);
  Asked("GetSpecialCategories");
  periods = nlohmann::json::array();
  for (const auto& employee : employees_) {
    for (const auto& period : employee.value("specialPeriods", nlohmann::json::array())) {
      for (const auto& registration : registrations) {
        // A period belongs to a registration when both the unit number and the person number
        // agree.
        if (period.value("dwbh", "") == registration.value("dwsbbm", "") &&
            period.value("rybh", "") == registration.value("ygsbbm", "")) {
          periods.push_back(period);
          // Stops at the first match, so a period fitting several registrations is listed once.
          break;
        }
      }
    }
  }
}

}  // namespace host
