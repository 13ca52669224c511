/*
 * Holds the employee records and answers reads of them: the list, a person's offices and insurance
 * rows, and the base information for one person or for all at an office. Each public call takes
 * mutex_, notes its name through Asked and resets its result before searching, so an unknown
 * person or office gives an empty answer and not an old one. FindEmployee, Asked and KeepsAsked
 * take no lock and rely on the caller's.
 */
#include "host/employee_service.h"

#include "host/json_member.h"
#include "host/person_key.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The pointer leads into the employee's own record, so it may be used only while the caller holds
// the lock and the record is unchanged.
const nlohmann::json* Office(const nlohmann::json& employee, const std::string& swjgDm) {
  auto offices = employee.find("offices");
  if (offices == employee.end() || !offices->is_object()) return nullptr;
  auto office = offices->find(swjgDm);
  return office != offices->end() && office->is_object() ? &*office : nullptr;
}

}  // namespace

void EmployeeService::LoadEmployees(const nlohmann::json& employees) {
  std::lock_guard lock(mutex_);
  employees_ = nlohmann::json::array();
  // Emptied along with the list and before the early return, so that no entry outlives the records
  // it was made for.
  bySerial_.clear();
  if (!employees.is_array()) return;
  for (const auto& employee : employees) {
    // Entries that are not objects are dropped here, since the searches call value() on the
    // records, which would throw on them.
    if (employee.is_object()) AddEmployee(employee);
  }
}

// Without a journal the calls are kept; with one, the journal decides.
bool EmployeeService::KeepsAsked() const { return !journal_ || journal_->KeepsCalls(); }

void EmployeeService::Asked(const char* operation) {
  if (KeepsAsked()) recordsAsked_.emplace_back(operation);
}

std::vector<std::string> EmployeeService::RecordsAsked() const {
  std::lock_guard lock(mutex_);
  return recordsAsked_;
}

// A linear search that returns the first record with the serial, or nullptr.
const nlohmann::json* EmployeeService::FindEmployee(const std::string& zgdjxh) const {
  for (const auto& employee : employees_) {
    if (rtl::JsonStringMember(employee, "zgdjxh") == zgdjxh) return &employee;
  }
  return nullptr;
}

void EmployeeService::GetEmployeeList(nlohmann::json& employees) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeList");
  employees = nlohmann::json::array();
  for (const auto& employee : employees_) {
    nlohmann::json entry = nlohmann::json::object();
    // Only these five members leave the service; groups, offices and types have calls of their
    // own.
    for (const char* key : {"zgdjxh", "xm", "sjgghdqDm", "zjlxDm", "zjhm"}) entry[key] = rtl::JsonStringMember(employee, key);
    employees.push_back(std::move(entry));
  }
}

void EmployeeService::GetEmployeeTaxOffices(const std::string& zgdjxh, nlohmann::json& codes) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeTaxOffices");
  codes = nlohmann::json::array();
  const nlohmann::json* employee = FindEmployee(zgdjxh);
  if (employee == nullptr) return;
  auto offices = employee->find("offices");
  if (offices == employee->end() || !offices->is_object()) return;
  for (const auto& [code, office] : offices->items()) codes.push_back(code);
}

void EmployeeService::GetEmployeeXzList(const std::string& zgdjxh, const std::string& swjgDm,
                                        const std::string& dwbh, nlohmann::json& rows) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeXzList");
  rows = nlohmann::json::array();
  const nlohmann::json* employee = FindEmployee(zgdjxh);
  const nlohmann::json* office = employee != nullptr ? Office(*employee, swjgDm) : nullptr;
  // The check for the member must come first: operator[] on a const JSON object must not be given
  // a missing key.
  if (office == nullptr || !office->contains("xzList") || !(*office)["xzList"].is_array()) return;
  // An empty unit number or "0" asks for the rows of all units.
  const bool allUnits = dwbh.empty() || dwbh == "0";
  for (const auto& row : (*office)["xzList"]) {
    if (allUnits || rtl::JsonStringMember(row, "dwbh") == dwbh) rows.push_back(row);
  }
}

bool EmployeeService::GetEmployeeInfo(const std::string& xm, const std::string& sfzjlx, const std::string& sfzjhm,
                                      const std::string& sjgghdqDm, const std::string& swjgDm, nlohmann::json& info) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeInfo");
  info = nullptr;
  for (const auto& employee : employees_) {
    if (rtl::JsonStringMember(employee, "xm") != xm || rtl::JsonStringMember(employee, "zjlxDm") != sfzjlx ||
        rtl::JsonStringMember(employee, "zjhm") != sfzjhm || rtl::JsonStringMember(employee, "sjgghdqDm") != sjgghdqDm) {
      continue;
    }
    const nlohmann::json* office = Office(employee, swjgDm);
    // The first person who fits decides: without information at this office the answer is false,
    // with info left null, and no later record is tried.
    if (office == nullptr || !office->contains("info") || !(*office)["info"].is_object()) return false;
    info = (*office)["info"];
    return true;
  }
  return false;
}

bool EmployeeService::GetEmployeeIndex(const std::string& swjgDm, nlohmann::json& index, std::string& error) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeIndex");
  index = nlohmann::json::object();
  error.clear();
  for (const auto& employee : employees_) {
    const nlohmann::json* office = Office(employee, swjgDm);
    if (office == nullptr || !office->contains("info") || !(*office)["info"].is_object()) continue;
    nlohmann::json record = (*office)["info"];
    // Set on the copy, so the stored information stays as it was and a "zgdjxh" already in it is
    // overridden in the index.
    record["zgdjxh"] = rtl::JsonStringMember(employee, "zgdjxh");
    // Of several records with the same person key, the last one stays in the index.
    index[PersonKey(rtl::JsonStringMember(employee, "xm"), rtl::JsonStringMember(employee, "zjlxDm"), rtl::JsonStringMember(employee, "zjhm"),
                    rtl::JsonStringMember(employee, "sjgghdqDm"))] = std::move(record);
  }
  return true;
}

}  // namespace host
