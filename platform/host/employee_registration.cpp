// The employee records grow by the registrations the tax side processed well: an addition or a change
// joins the person's record (found by name, document and country), else a new record with a serial of
// its own; the office's base information and insurance rows come from the submitted record, and the
// list's unit numbers, types and registrations follow its insurance rows.

#include <cstdlib>
#include <utility>

#include "host/employee_service.h"
#include "host/json_member.h"
#include "host/person_key.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr int kAddition = 1;
constexpr int kChange = 2;

// The submitted record's base information and the keys the office's "info" keeps it under.
constexpr std::pair<const char*, const char*> kInfoKeys[] = {
    {"xm", "xm"},         {"zjlxDm", "sfzjlx"},       {"zjhm", "sfzjhm"},           {"sjgghdqDm", "sjgghdqDm"},
    {"swjgDm", "zgswjgDm"}, {"xb", "xb"},               {"csrq", "csrq"},             {"mz", "mzszDm"},
    {"hjxzDm", "hjlxDm"}, {"cbdxzqhDm", "cbdxzqhDm"}, {"hjszdxzqhDm", "hjszdxzqhDm"}, {"hjdz", "hjdz"},
    {"czdz", "czdz"},     {"yzbm", "yzbm"},           {"yddh", "yddh"},             {"lxdh", "lxdh"},
    {"email", "lxdzyj"},  {"rysfDm", "grsfDm"},       {"grztDm", "grztDm"},         {"ygxsDm", "ygxsDm"}};

int OperationOf(const nlohmann::json& record) {
  const auto found = record.find("czlx");
  if (found == record.end()) return 0;
  if (found->is_number_integer()) return found->get<int>();
  return std::atoi(rtl::JsonStringValue(*found).c_str());
}

std::string RegisteredPersonKey(const nlohmann::json& record) {
  return PersonKey(rtl::JsonStringMember(record, "xm"), rtl::JsonStringMember(record, "zjlxDm"), rtl::JsonStringMember(record, "zjhm"),
                   rtl::JsonStringMember(record, "sjgghdqDm"));
}

nlohmann::json InfoOf(const nlohmann::json& submitted) {
  nlohmann::json info = nlohmann::json::object();
  for (const auto& [from, to] : kInfoKeys) {
    if (submitted.contains(from)) info[to] = rtl::JsonStringMember(submitted, from);
  }
  return info;
}

// Replaces the row of the array that same() finds, else appends it.
template <class Same>
void Put(nlohmann::json& rows, nlohmann::json row, Same same) {
  if (!rows.is_array()) rows = nlohmann::json::array();
  for (auto& kept : rows) {
    if (same(kept)) {
      kept = std::move(row);
      return;
    }
  }
  rows.push_back(std::move(row));
}

// "A,B" with the unit number added once.
std::string WithUnit(const std::string& units, const std::string& unit) {
  if (unit.empty() || ("," + units + ",").find("," + unit + ",") != std::string::npos) return units;
  return units.empty() ? unit : units + "," + unit;
}

// One insurance row of the office: the office's rows, the list's type codes and unit numbers, and the
// registrations the details show.
void AddInsurance(nlohmann::json& employee, nlohmann::json& office, nlohmann::json row) {
  const std::string type = rtl::JsonStringMember(row, "xzlxDm");
  const std::string unit = rtl::JsonStringMember(row, "dwbh");
  if (type.empty()) return;
  if (!row.contains("tzjfyf")) row["tzjfyf"] = "";
  nlohmann::json registration = {{"dwsbbm", unit},          {"dwsbbm_mc", unit},
                                 {"ygsbbm", ""},            {"sbjbjgdm", rtl::JsonStringMember(row, "sbjbjgDm")},
                                 {"xzlx_dm", type},         {"rycbtslb_dm", ""},
                                 {"ksjfrq", rtl::JsonStringMember(row, "ksjfyf")}, {"tzjfrq", ""}};
  Put(office["xzList"], std::move(row), [&](const nlohmann::json& kept) {
    return rtl::JsonStringMember(kept, "xzlxDm") == type && rtl::JsonStringMember(kept, "dwbh") == unit;
  });
  Put(employee["xzList"], type, [&](const nlohmann::json& kept) { return kept == type; });
  employee["dwbhs"] = WithUnit(rtl::JsonStringMember(employee, "dwbhs"), unit);
  Put(employee["registrations"], std::move(registration), [&](const nlohmann::json& kept) {
    return rtl::JsonStringMember(kept, "xzlx_dm") == type && rtl::JsonStringMember(kept, "dwsbbm") == unit;
  });
}

}  // namespace

nlohmann::json& EmployeeService::PersonRecord(const nlohmann::json& submitted) {
  const std::string person = RegisteredPersonKey(submitted);
  for (auto& employee : employees_) {
    if (RegisteredPersonKey(employee) == person) return employee;
  }
  std::string serial;
  do {
    serial = "ZG" + std::to_string(++lastSerial_);
  } while (FindByYgdjxh(serial) != nullptr || FindEmployee(serial) != nullptr);
  nlohmann::json employee = {{"zgdjxh", serial},  {"ygdjxh", serial},
                             {"fzid", -1},        {"idPath", ""},
                             {"dwbhs", ""},       {"xzList", nlohmann::json::array()},
                             {"offices", nlohmann::json::object()}};
  for (const char* key : {"xm", "zjlxDm", "zjhm", "sjgghdqDm", "xb"}) employee[key] = rtl::JsonStringMember(submitted, key);
  return AddEmployee(std::move(employee));
}

void EmployeeService::TakeRegistered(const nlohmann::json& submitted) {
  const int operation = OperationOf(submitted);
  if (!submitted.is_object() || (operation != kAddition && operation != kChange)) return;
  std::lock_guard lock(mutex_);
  Asked("TakeRegistered");
  nlohmann::json& employee = PersonRecord(submitted);
  if (!employee["offices"].is_object()) employee["offices"] = nlohmann::json::object();
  nlohmann::json& office = employee["offices"][rtl::JsonStringMember(submitted, "swjgDm")];
  office["info"] = InfoOf(submitted);
  for (const auto& row : MemberArray(submitted, "xzList")) {
    if (row.is_object()) AddInsurance(employee, office, row);
  }
}

}  // namespace host
