#include "host/employee_key.h"
#include "host/employee_service.h"
#include "rtl/string_list.h"

namespace host {

namespace {

// A member as a text: numbers as JSON writes them, "" for anything else.
std::string RecordValueText(const nlohmann::json& record, const std::string& name) {
  auto member = record.find(name);
  if (member == record.end()) return "";
  if (member->is_string()) return member->get<std::string>();
  return member->is_number() ? member->dump() : std::string();
}

bool Grouped(const nlohmann::json& employee) {
  auto id = employee.find("fzid");
  return id != employee.end() && id->is_number_integer() && id->get<int64_t>() != -1;
}

}  // namespace

// The stand-in knows one condition, the one on groups ("fzid <> -1 and not fzid is null"); any other
// condition text selects every employee.
void EmployeeService::GetYgValueMap(const std::string&, const std::string& column, rtl::StringList& list,
                                    const std::string& condition) {
  std::lock_guard lock(mutex_);
  Asked("GetYgValueMap");
  const bool groupedOnly = condition.find("fzid") != std::string::npos;
  for (const auto& employee : employees_) {
    if (groupedOnly && !Grouped(employee)) continue;
    const std::string key = EmployeeKey(RecordValueText(employee, "xm"), RecordValueText(employee, "zjlxDm"),
                                        RecordValueText(employee, "zjhm"));
    list.Add(key + "=" + RecordValueText(employee, column));
  }
}

}  // namespace host
