/*
 * Checks the two kinds of row that end an employee's registration and fills the record from the
 * employee. A reduction needs a stop month and a stop reason and reports all failures together,
 * while a revocation needs a filled reason. On success both replace the typed base fields with the
 * recorded ones through TakeEmployee and then blank the fields of the other operation. The change
 * check uses TakeRecordedBase as well.
 */
#include "velquor/employee/employee_row_stops.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/import_cells.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Name and document number are not in this list, so they stay as the row gave them.
constexpr const char* kRecordedBaseKeys[] = {"xb",   "csrq", "mz",   "hjxzDm", "cbdxzqhDm", "hjdz",   "hjszdxzqhDm", "czdz",
                                             "yzbm", "yddh", "lxdh", "email",  "rysfDm",    "grztDm", "ygxsDm"};

// Each failure of a reduction follows a "；"; the message drops the first one.
std::string ReductionFailures(const nlohmann::json& record, const std::string& currentMonth, std::string& month) {
  const std::string date = RecordText(record, "tzrqData");
  const std::string reason = RecordText(record, "tzyyDm");
  std::vector<std::string> empty;
  if (date.empty()) empty.emplace_back("[停止日期]");
  if (RecordText(record, "tzyyData").empty()) empty.emplace_back("[停止原因]");
  std::string failures = empty.empty() ? "" : "；" + ItemsText(empty, "为空");
  // The comparison is one of text, which follows the calendar for the yyyy-mm form: with 2024-04
  // as the current month, 2024-05 fails and 2024-04 passes. It relies on month having just been
  // set by the normalization.
  if (!date.empty() && !NormalizeImportMonth(date, month)) failures += "；[停止日期]格式不正确";
  else if (!date.empty() && month > currentMonth) failures += "；[停止日期]不能大于当前日期";
  // An empty reason is already reported above, so the code is looked up for a filled cell.
  if (!RecordText(record, "tzyyData").empty() && !CodeInTable(common::GetDictTzyy, reason))
    failures += "；[停止原因]无效";
  return failures;
}

void TakeEmployee(nlohmann::json& record, const nlohmann::json& employee, int kind) {
  record["jbxxCzlx"] = kind;
  record["zgdjxh"] = RecordText(employee, "zgdjxh");
  TakeRecordedBase(record, employee);
}

}  // namespace

// Overwrites without looking at what the record holds; a caller that wants to keep typed values
// must work on a copy.
void TakeRecordedBase(nlohmann::json& record, const nlohmann::json& employee) {
  for (const char* key : kRecordedBaseKeys) record[key] = RecordText(employee, key);
}

bool CheckEmployeeReduction(nlohmann::json& record, const nlohmann::json* employee, const std::string& currentMonth) {
  if (employee == nullptr) {
    record["msg"] = "不存在该职工缴费登记信息，无法减员";
    return false;
  }
  std::string month;
  const std::string failures = ReductionFailures(record, currentMonth, month);
  if (!failures.empty()) {
    // The separator's size is counted in bytes, so the whole character goes. An unreadable date
    // with an unknown reason gives "；[停止日期]格式不正确；[停止原因]无效", and the message starts at "[停止日期]".
    record["msg"] = failures.substr(std::string("；").size());
    return false;
  }
  TakeEmployee(record, *employee, kEmployeeReduction);
  // The record gets the normalized month, not the date as typed.
  record["tzrq"] = month;
  record["cxyyDm"] = "";
  return true;
}

bool CheckEmployeeRevocation(nlohmann::json& record, const nlohmann::json* employee) {
  if (employee == nullptr) {
    record["msg"] = "不存在该职工缴费登记信息，无法撤销";
    return false;
  }
  if (RecordText(record, "cxyyData").empty()) {
    record["msg"] = "[撤销原因]为空";
    return false;
  }
  TakeEmployee(record, *employee, kEmployeeRevocation);
  // A revocation carries no stop date or stop reason, even if the row had them filled.
  record["tzrq"] = "";
  record["tzyyDm"] = "";
  return true;
}

}  // namespace velquor
