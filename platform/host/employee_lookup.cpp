/*
 * Turns the employee service's list and registrations into a map that a separate lookup object
 * then owns. The lookup is a snapshot: employees changed after it was built show only in the next
 * one asked for.
 */
#include "host/employee_lookup.h"
#include "host/json_member.h"
#include "rtl/json_member_text.h"

#include <map>

#include <nlohmann/json.hpp>

namespace host {

namespace {

class EmployeeLookup : public rtl::InterfacedObject<IEmployeeLookup> {
public:
  explicit EmployeeLookup(std::map<std::string, nlohmann::json> entries) : entries_(std::move(entries)) {}
  // Leaves entry untouched when the key is unknown.
  bool FindEmployee(const std::string& key, nlohmann::json& entry) override {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    entry = found->second;
    return true;
  }

private:
  std::map<std::string, nlohmann::json> entries_;
};

}  // namespace

void EmployeeLookupService::GetEmployeeLookup(const std::string&, rtl::ComPtr<IEmployeeLookup>& lookup) {
  ++lookups_;
  nlohmann::json employees;
  employees_->GetEmployeeList(employees);
  std::map<std::string, nlohmann::json> entries;
  for (const auto& employee : employees) {
    const nlohmann::json entry = {{"xm", rtl::JsonStringMember(employee, "xm")}, {"zjlx", rtl::JsonStringMember(employee, "zjlxDm")},
                                  {"zjhm", rtl::JsonStringMember(employee, "zjhm")}};
    nlohmann::json registrations;
    // Asked once per employee, by the serial the list gave; an employee without registrations gets
    // no key and cannot be found.
    employees_->GetEmployeeRegistrations(rtl::JsonStringMember(employee, "zgdjxh"), registrations);
    for (const auto& registration : registrations) {
      if (!registration.is_object()) continue;
      // The codes are joined without a separator, "11" and "0001" giving "110001"; a later
      // registration with the same key replaces the earlier entry.
      entries[rtl::JsonStringMember(registration, "sbjbjgdm") + rtl::JsonStringMember(registration, "ygsbbm")] = entry;
    }
  }
  lookup = rtl::MakeCom<EmployeeLookup>(std::move(entries));
}

}  // namespace host
