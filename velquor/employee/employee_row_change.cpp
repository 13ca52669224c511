/*
 * Checks a row that changes a known employee and completes it with the recorded values. The filled
 * base cells are validated and compared with the employee, while empty cells count as unchanged.
 * The person's insurance rows are then checked one by one and merged with the employee's
 * registrations, which are fetched when there are such rows. A row that changes neither base
 * information nor insurance is refused. The recorded values are filled in last, because the
 * comparison must still be able to tell an empty cell from a given one.
 */
#include "velquor/employee/employee_row_change.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "rtl/strings.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/contact_checks.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/employee_row_stops.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/insurance_rows.h"
#include "velquor/employee/person_key.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Compares the given values with the recorded ones and collects the invalid items.
class BaseComparison {
public:
  BaseComparison(nlohmann::json& record, const nlohmann::json& employee) : record_(record), employee_(employee) {}

  // A given value of key, valid or reported as item, compared without regard to case.
  void Compare(const char* cell, const char* key, bool valid, const char* item) {
    // The typed cell decides whether the field takes part at all. The valid argument is worked out
    // before the call even for an empty cell, and is ignored then.
    if (RecordText(record_, cell).empty()) return;
    if (!valid) {
      invalid_.emplace_back(item);
      return;
    }
    // Once set, changed_ stays set. An e-mail address that differs from the recorded one in case
    // alone is no change.
    changed_ = changed_ || rtl::UpperCase(RecordText(record_, key)) != rtl::UpperCase(RecordText(employee_, key));
  }
  // The cell is tested for being filled, while the code under key is looked up and compared.
  void CompareCode(const char* cell, const char* key, DictGetter table, const char* item) {
    Compare(cell, key, CodeInTable(table, RecordText(record_, key)), item);
  }
  // The addresses and the telephone count only when nothing else changed, compared exactly.
  void CompareTexts() {
    // These fields have no invalid form, so they can add a change but no reported item.
    for (const char* key : {"hjdz", "czdz", "lxdh"}) {
      const std::string given = RecordText(record_, key);
      changed_ = changed_ || (!given.empty() && given != RecordText(employee_, key));
    }
  }
  bool Changed() const { return changed_; }
  std::string Invalid() const { return ItemsText(invalid_, "无效"); }

private:
  // Both are references to the caller's objects, and the record may gain a normalized csrq while
  // the comparison runs.
  nlohmann::json& record_;
  const nlohmann::json& employee_;
  std::vector<std::string> invalid_;
  bool changed_ = false;
};

bool ValidSexCode(const std::string& xb) { return xb == "0" || xb == "1" || xb == "2" || xb == "9"; }

// Writes the normalized day to csrq as a side effect, so that it can be compared with the recorded
// day.
bool NormalizedBirth(nlohmann::json& record) {
  std::string day;
  if (!NormalizeImportDay(RecordText(record, "csrqData"), day)) return false;
  record["csrq"] = day;
  return true;
}

// The order of the calls is the order of the items in the message.
void CompareBase(BaseComparison& base, nlohmann::json& record) {
  base.Compare("xbData", "xb", ValidSexCode(RecordText(record, "xb")), "[性别]");
  // The arguments are evaluated before Compare reads csrq, so it already sees the normalized day.
  // For an empty cell the left side of || is true and csrq is left alone.
  base.Compare("csrqData", "csrq", RecordText(record, "csrqData").empty() || NormalizedBirth(record), "[出生日期]");
  base.CompareCode("mzData", "mz", common::GetDictMz, "[民族]");
  base.CompareCode("hjxzData", "hjxzDm", common::GetDictHjlx, "[户籍类型]");
  base.CompareCode("rysfData", "rysfDm", common::GetDictRysfGz, "[人员身份]");
  base.CompareCode("grztData", "grztDm", common::GetDictGrzt, "[个人状态]");
  base.CompareCode("ygxsData", "ygxsDm", common::GetDictYgxsGz, "[用工形式]");
  base.CompareCode("cbdxzqhData", "cbdxzqhDm", common::GetDictXzqh, "[参保地政区划]");
  base.CompareCode("hjszdxzqhData", "hjszdxzqhDm", common::GetDictXzqh, "[户籍所在地政区划]");
  base.Compare("yzbm", "yzbm", IsValidOptionalYzbm(RecordText(record, "yzbm")), "[邮政编码]");
  base.Compare("yddh", "yddh", IsValidYddh(RecordText(record, "yddh")), "[移动电话]");
  base.Compare("email", "email", IsValidOptionalEmail(RecordText(record, "email")), "[联系人电子邮箱]");
  if (!base.Changed()) base.CompareTexts();
}

// New rows are checked against the company's registrations, the others against the employee's own.
// An operation that is neither new nor change is treated as a stop.
bool CheckRowOfChange(TCbxzClass& row, const nlohmann::json& unitRegistrations, EmployeeRegistrations& registrations) {
  row.used = true;
  if (row.czlx == kCbxzNew) return TInsuranceRows::CheckNewRow(row, unitRegistrations);
  if (row.czlx == kCbxzChange) return TInsuranceRows::CheckChangedRow(row, registrations);
  return TInsuranceRows::CheckStoppedRow(row, registrations);
}

std::string ChangeRowsFailure(const std::vector<int>& positions, const nlohmann::json& unitRegistrations,
                              EmployeeRegistrations& registrations, TInsuranceRows& rows) {
  bool passed = true;
  // The check stands left of &&, so the remaining rows are still checked and marked used after one
  // has failed.
  for (const int position : positions)
    passed = CheckRowOfChange(rows.Rows()[position], unitRegistrations, registrations) && passed;
  if (!passed) return "险种校验失败";
  // Merging starts when all rows have passed on their own. Overlapping types leave the switch and
  // get the same text as a failed row.
  switch (rows.MergeChange(positions, registrations)) {
    case MergeResult::Merged: return "";
    case MergeResult::NothingInForce: return "该职工已不存在有效参保险种，不能做变更操作";
    case MergeResult::OverlappingTypes: break;
  }
  return "险种校验失败";
}

// The cells left empty keep the recorded values.
void KeepRecorded(nlohmann::json& record, const nlohmann::json& employee) {
  // TakeRecordedBase overwrites all base fields, so it works on a copy, and only fields that are
  // empty in the record are copied back. With a new yddh and an empty email, the record keeps the
  // typed yddh and takes the recorded email. Looping over the copy also keeps the iteration valid
  // while the record is written.
  nlohmann::json recorded = record;
  TakeRecordedBase(recorded, employee);
  for (auto& [key, value] : recorded.items()) {
    if (RecordText(record, key.c_str()).empty()) record[key] = value;
  }
}

// On the two early returns changed keeps the caller's value; the employee is dereferenced after
// the null check.
std::string ChangeBaseFailure(nlohmann::json& record, const ChangeSetting& setting, bool& changed) {
  if (setting.employee == nullptr) return "不存在该职工缴费登记信息，无法变更";
  if (setting.officeState.find("03") == std::string::npos) return "当前税务机关下该单位为非正常户，无法变更";
  BaseComparison base(record, *setting.employee);
  CompareBase(base, record);
  changed = base.Changed();
  return base.Invalid();
}

}  // namespace

bool CheckEmployeeChange(nlohmann::json& record, const ChangeSetting& setting, TInsuranceRows& rows) {
  bool changed = false;
  std::string failure = ChangeBaseFailure(record, setting, changed);
  const std::vector<int> positions = rows.RowsOf(PersonKey(record));
  // Stays empty without insurance rows, which spares the fetch and later skips FillXzList.
  std::optional<EmployeeRegistrations> registrations;
  if (failure.empty() && !positions.empty()) {
    // The employee cannot be null here, because ChangeBaseFailure returns a failure in that case.
    registrations.emplace(setting.employeeRegistrations(RecordText(*setting.employee, "zgdjxh")));
    failure = ChangeRowsFailure(positions, setting.unitRegistrations, *registrations, rows);
  } else if (failure.empty() && !changed) {
    failure = "当基本信息未变更时，必须有新增、变更或停止的险种";
  }
  record["msg"] = failure;
  if (!failure.empty()) return false;
  // 0 marks a row whose insurance rows change while the base information stays the same.
  record["jbxxCzlx"] = changed ? kEmployeeChange : 0;
  record["zgdjxh"] = RecordText(*setting.employee, "zgdjxh");
  // Must come after the comparison; run earlier, it would fill the empty cells and make them look
  // typed.
  KeepRecorded(record, *setting.employee);
  for (const char* key : {"tzrq", "tzyyDm", "cxyyDm"}) record[key] = "";
  if (registrations) rows.FillXzList(record, positions, &*registrations);
  return true;
}

}  // namespace velquor
