/*
 * Keeps the employees in a list with an index from serial number to list position, and changes or
 * copies single records through it. FindByYgdjxh and AddEmployee take no lock themselves; the two
 * callers shown here hold the mutex around the lookup.
 */
#include "host/employee_service.h"

namespace host {

std::string EmployeeService::SerialOf(const nlohmann::json& employee) {
  return employee.value("ygdjxh", employee.value("zgdjxh", ""));
}

nlohmann::json* EmployeeService::FindByYgdjxh(const std::string& ygdjxh) {
  const auto found = bySerial_.find(ygdjxh);
  return found == bySerial_.end() ? nullptr : &employees_[found->second];
}

nlohmann::json& EmployeeService::AddEmployee(nlohmann::json employee) {
  // The size before the append is the new record's position, so this must come first. With a
  // repeated serial number the index keeps the earlier record.
  bySerial_.try_emplace(SerialOf(employee), employees_.size());
  employees_.push_back(std::move(employee));
  return employees_.back();
}

bool EmployeeService::SetEmployeeGroup(const std::string&, const std::string& ygdjxh, const std::string& idPath,
                                       int32_t groupId, std::string& error) {
  std::lock_guard lock(mutex_);
  Asked("SetEmployeeGroup");
  nlohmann::json* employee = FindByYgdjxh(ygdjxh);
  if (!employee) {
    error = "没有该职工";
    return false;
  }
  (*employee)["fzid"] = groupId;
  (*employee)["idPath"] = idPath;
  error.clear();
  return true;
}

nlohmann::json EmployeeService::EmployeeRecord(const std::string& ygdjxh) {
  std::lock_guard lock(mutex_);
  const nlohmann::json* employee = FindByYgdjxh(ygdjxh);
  return employee ? *employee : nlohmann::json();
}

}  // namespace host
