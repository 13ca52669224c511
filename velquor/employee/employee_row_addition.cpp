/*
 * Decides whether an imported row may register a person who is not yet an employee.
 * CheckEmployeeAddition runs the groups of checks in a fixed order and stops at the first that
 * fails: known employee, office state, card number, empty cells, invalid cells, optional cells and
 * then the person's insurance rows. The checks also write to the record, such as the upper-case
 * card number and the normalized birth date, so a refused row may already be altered. The
 * insurance rows live in the caller's TInsuranceRows and are reached by position through the
 * person key.
 */
#include "velquor/employee/employee_row_addition.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "rtl/strings.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/contact_checks.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/id_card_number.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/insurance_rows.h"
#include "velquor/employee/person_key.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

bool Given(const nlohmann::json& record, const char* key) { return !RecordText(record, key).empty(); }

// Birth date and sex from a resident card's number; false with the reason when the number is invalid.
bool TakeFromCard(nlohmann::json& record, std::string& failure) {
  std::string message;
  // The checker's own message is dropped in favour of one fixed text.
  if (!TImportQznry::CheckSfzhm(RecordText(record, "zjhm"), message)) {
    failure = "身份证号码格式不正确";
    return false;
  }
  // A number typed with a final x is stored with X, and this happens before CheckEmployeeAddition
  // builds the person key from the record.
  record["zjhm"] = rtl::UpperCase(RecordText(record, "zjhm"));
  const CardBirthAndSex card = BirthAndSexOfCard(RecordText(record, "zjhm"));
  // Birth date and sex from the card replace what the cells gave, which is why the later checks
  // skip both cells for card holders.
  record["csrq"] = card.csrq;
  record["xb"] = card.xb;
  return true;
}

// Names all missing items at once; an empty result means that nothing is missing. With fromCard
// set, sex and birth date are not asked for, since TakeFromCard has filled them.
std::string EmptyItems(const nlohmann::json& record, bool fromCard) {
  std::vector<std::string> empty;
  if (!fromCard && !Given(record, "xbData")) empty.emplace_back("[性别]");
  if (!fromCard && !Given(record, "csrqData")) empty.emplace_back("[出生日期]");
  if (RecordText(record, "zjlxDm") == kResidentCardType && !Given(record, "mzData")) empty.emplace_back("[民族]");
  // The typed cells are tested here, not the codes taken from them, so a text without a known code
  // is left for InvalidItems to report and is not called empty.
  const std::pair<const char*, const char*> required[] = {
      {"[户籍类型]", "hjxzData"}, {"[参保地政区划]", "cbdxzqhData"}, {"[移动电话]", "yddh"},
      {"[人员身份]", "rysfData"}, {"[个人状态]", "grztData"},       {"[用工形式]", "ygxsData"}};
  for (const auto& [item, key] : required) {
    if (!Given(record, key)) empty.emplace_back(item);
  }
  return ItemsText(empty, "为空");
}

// An empty code fails too, so a typed sex that gave no code is reported as invalid.
bool ValidSex(const std::string& xb) { return xb == "0" || xb == "1" || xb == "2" || xb == "9"; }

// Must follow EmptyItems, which has already refused empty required cells. It takes the record by
// non-const reference because a readable birth date is written back.
std::string InvalidItems(nlohmann::json& record, bool fromCard) {
  std::vector<std::string> invalid;
  if (!fromCard) {
    std::string day;
    // csrq takes the normalized day; when the cell cannot be read as a day, csrq stays as it was.
    if (NormalizeImportDay(RecordText(record, "csrqData"), day)) record["csrq"] = day;
    else invalid.emplace_back("[出生日期]格式不正确");
    if (!ValidSex(RecordText(record, "xb"))) invalid.emplace_back("[性别]");
  }
  if (Given(record, "mz") && !CodeInTable(common::GetDictMz, RecordText(record, "mz"))) invalid.emplace_back("[民族]");
  if (!CodeInTable(common::GetDictHjlx, RecordText(record, "hjxzDm"))) invalid.emplace_back("[户籍类型]");
  if (!CodeInTable(common::GetDictXzqh, RecordText(record, "cbdxzqhDm"))) invalid.emplace_back("[参保地政区划]");
  if (!IsValidYddh(RecordText(record, "yddh"))) invalid.emplace_back("[移动电话]");
  if (!CodeInTable(common::GetDictRysfGz, RecordText(record, "rysfDm"))) invalid.emplace_back("[人员身份]");
  if (!CodeInTable(common::GetDictGrzt, RecordText(record, "grztDm"))) invalid.emplace_back("[个人状态]");
  if (!CodeInTable(common::GetDictYgxsGz, RecordText(record, "ygxsDm"))) invalid.emplace_back("[用工形式]");
  return ItemsText(invalid, "无效");
}

// Runs last, so these items are reported once the required ones are in order. An empty code for
// the place of household registration passes.
std::string InvalidOptionalItems(const nlohmann::json& record) {
  std::vector<std::string> invalid;
  if (Given(record, "hjszdxzqhDm") && !CodeInTable(common::GetDictXzqh, RecordText(record, "hjszdxzqhDm")))
    invalid.emplace_back("[户籍所在地政区划]");
  if (!IsValidOptionalEmail(RecordText(record, "email"))) invalid.emplace_back("[联系人电子邮箱]");
  if (!IsValidOptionalYzbm(RecordText(record, "yzbm"))) invalid.emplace_back("[邮政编码]");
  return ItemsText(invalid, "无效");
}

std::string AdditionBaseFailure(nlohmann::json& record, const AdditionSetting& setting) {
  if (setting.employee != nullptr) return "已存在该职工缴费登记信息，无法增员";
  // The state text is searched for 03 at any position, not compared with it as a whole.
  if (setting.officeState.find("03") == std::string::npos) return "当前税务机关下该单位为非正常户，无法增员";
  std::string failure;
  const bool fromCard = RecordText(record, "zjlxDm") == kResidentCardType;
  // The card comes first because the two checks below rely on its birth date and sex when fromCard
  // is true.
  if (fromCard && !TakeFromCard(record, failure)) return failure;
  if (failure = EmptyItems(record, fromCard); !failure.empty()) return failure;
  if (failure = InvalidItems(record, fromCard); !failure.empty()) return failure;
  return InvalidOptionalItems(record);
}

// Every row of the person is new and passes its check, no type twice.
std::string AdditionRowsFailure(const std::vector<int>& positions, const AdditionSetting& setting,
                                TInsuranceRows& rows) {
  if (positions.empty()) return "缺少登记险种";
  bool passed = true;
  // The loop goes on after a failure, so all of the person's rows are marked used and can carry
  // their own reason.
  for (const int position : positions) {
    TCbxzClass& row = rows.Rows()[position];
    row.used = true;
    if (row.czlx != kCbxzNew) {
      row.msg = "[操作类型]必须是[新增]";
      passed = false;
    } else if (!TInsuranceRows::CheckNewRow(row, setting.unitRegistrations)) {
      passed = false;
    }
  }
  // The call stands left of && so that repeated types are marked even when a row has already
  // failed.
  passed = rows.MarkRepeatedTypes(positions) && passed;
  return passed ? "" : "险种校验失败";
}

}  // namespace

bool CheckEmployeeAddition(nlohmann::json& record, const AdditionSetting& setting, TInsuranceRows& rows) {
  std::string failure = AdditionBaseFailure(record, setting);
  // The key is taken after the base check, which may have changed the card number in the record.
  const std::vector<int> positions = rows.RowsOf(PersonKey(record));
  if (failure.empty()) failure = AdditionRowsFailure(positions, setting, rows);
  record["msg"] = failure;
  if (!failure.empty()) return false;
  record["jbxxCzlx"] = kEmployeeAddition;
  // A new person has no registration number yet and nothing to stop or revoke, so whatever the row
  // held under these keys is blanked.
  for (const char* key : {"zgdjxh", "tzrq", "tzyyDm", "cxyyDm"}) record[key] = "";
  // The null pointer stands for the registrations of an existing employee, which the change check
  // passes here.
  rows.FillXzList(record, positions, nullptr);
  return true;
}

}  // namespace velquor
