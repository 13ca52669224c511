/*
 * Notes each unit hook by name in unitHooks_, in call order with repeats, under the service's
 * mutex_.
 */
#include "host/employee_service.h"

namespace host {

// The argument is ignored; the answer is the registrations flag that SetLocalData sets.
bool EmployeeService::HasEmployeeData(const std::string&) {
  std::lock_guard lock(mutex_);
  unitHooks_.push_back("HasEmployeeData");
  return localRegistrations_;
}

void EmployeeService::Refresh4403() {
  std::lock_guard lock(mutex_);
  unitHooks_.push_back("Refresh4403");
}

void EmployeeService::UnitLoadedA() {
  std::lock_guard lock(mutex_);
  unitHooks_.push_back("UnitLoadedA");
}

void EmployeeService::UnitLoadedB() {
  std::lock_guard lock(mutex_);
  unitHooks_.push_back("UnitLoadedB");
}

std::vector<std::string> EmployeeService::UnitHooks() const {
  std::lock_guard lock(mutex_);
  return unitHooks_;
}

}  // namespace host
