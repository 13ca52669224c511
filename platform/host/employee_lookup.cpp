#include "host/employee_lookup.h"

#include <map>

#include <nlohmann/json.hpp>

namespace host {

namespace {

class EmployeeLookup : public rtl::InterfacedObject<IEmployeeLookup> {
public:
  explicit EmployeeLookup(std::map<std::string, nlohmann::json> entries) : entries_(std::move(entries)) {}
  bool FindEmployee(const std::string& key, nlohmann::json& entry) override {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    entry = found->second;
    return true;
  }

private:
  std::map<std::string, nlohmann::json> entries_;
};

std::string Text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void EmployeeLookupService::GetEmployeeLookup(const std::string&, rtl::ComPtr<IEmployeeLookup>& lookup) {
  ++lookups_;
  nlohmann::json employees;
  employees_->GetEmployeeList(employees);
  std::map<std::string, nlohmann::json> entries;
  for (const auto& employee : employees) {
    const nlohmann::json entry = {{"xm", Text(employee, "xm")}, {"zjlx", Text(employee, "zjlxDm")},
                                  {"zjhm", Text(employee, "zjhm")}};
    nlohmann::json registrations;
    employees_->GetEmployeeRegistrations(Text(employee, "zgdjxh"), registrations);
    for (const auto& registration : registrations) {
      if (registration.is_object()) entries[Text(registration, "sbjbjgdm") + Text(registration, "ygsbbm")] = entry;
    }
  }
  lookup = rtl::MakeCom<EmployeeLookup>(std::move(entries));
}

}  // namespace host
