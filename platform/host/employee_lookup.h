#pragma once
// The employee lookup's stand-in: built from the employee service's records, each of whose "registrations"
// ({"sbjbjgdm", "ygsbbm"}) makes the key agency + person number of the record's person. Every lookup asked
// for is counted.

#include <atomic>

#include "host/employee_lookup_intf.h"
#include "host/employee_service.h"
#include "rtl/interfaced_object.h"

namespace host {

class EmployeeLookupService : public rtl::InterfacedObject<IEmployeeLookupService> {
public:
  explicit EmployeeLookupService(rtl::ComPtr<EmployeeService> employees) : employees_(std::move(employees)) {}
  void GetEmployeeLookup(const std::string& djxh, rtl::ComPtr<IEmployeeLookup>& lookup) override;
  int LookupsMade() const { return lookups_.load(); }

private:
  rtl::ComPtr<EmployeeService> employees_;
  std::atomic<int> lookups_{0};
};

}  // namespace host
