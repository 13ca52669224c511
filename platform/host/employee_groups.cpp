#include "host/employee_service.h"

namespace host {

nlohmann::json* EmployeeService::FindByYgdjxh(const std::string& ygdjxh) {
  for (auto& employee : employees_) {
    if (employee.value("ygdjxh", employee.value("zgdjxh", "")) == ygdjxh) return &employee;
  }
  return nullptr;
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
