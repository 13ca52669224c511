/*
 * Turns one row of an employee import sheet into a JSON record and decides whether it can be
 * accepted. ReadEmployeeRow comes first and stores the trimmed cell texts; CheckEmployeeRowCommon
 * then adds the codes derived from them and runs the checks. The two share the record's "msg"
 * field: empty means no objection so far, otherwise it holds the reason for refusal.
 */
#include "velquor/employee/employee_row.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "office/sheet.h"
#include "rtl/strings.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/document_countries.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/person_key.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_sheet_headers.h"

namespace velquor {

namespace {

// The position is the sheet column, so the order must follow kEmployeeHeaders. The static_assert
// in ReadEmployeeRow compares the lengths only; two swapped keys would compile and put texts under
// the wrong names.
constexpr const char* kEmployeeRowKeys[] = {
    "czlxData", "xm",          "zjlxData", "zjhm",          "sjgghdqData", "xbData", "csrqData", "mzData",
    "hjxzData", "cbdxzqhData", "hjdz",     "hjszdxzqhData", "czdz",        "yzbm",   "yddh",     "lxdh",
    "email",    "rysfData",    "grztData", "ygxsData",      "tzrqData",    "tzyyData", "cxyyData"};

// Coded cells and the keys their codes go to.
constexpr std::pair<const char*, const char*> kCodedCells[] = {
    {"zjlxData", "zjlxDm"},         {"sjgghdqData", "sjgghdqDm"},     {"mzData", "mz"},
    {"hjxzData", "hjxzDm"},         {"cbdxzqhData", "cbdxzqhDm"},     {"hjszdxzqhData", "hjszdxzqhDm"},
    {"rysfData", "rysfDm"},         {"grztData", "grztDm"},           {"ygxsData", "ygxsDm"},
    {"tzyyData", "tzyyDm"},         {"cxyyData", "cxyyDm"}};

// The match is exact, on text already trimmed. Anything else gives -1, which InvalidCodes reports
// as an invalid operation type.
int EmployeeOperationCode(const std::string& text) {
  if (text == "增员") return kEmployeeAddition;
  if (text == "变更") return kEmployeeChange;
  if (text == "减员") return kEmployeeReduction;
  if (text == "撤销") return kEmployeeRevocation;
  return -1;
}

// An unrecognised text gives an empty code, and the checks here do not refuse the row for it.
std::string SexCode(const std::string& text) {
  if (text == "男") return "1";
  if (text == "女") return "2";
  if (text == "未知的性别") return "0";
  if (text == "未说明的性别") return "9";
  return "";
}

// Codes go under keys of their own beside the cell texts, which stay as read. InvalidCodes and the
// country check depend on them, so this has to run first.
void TakeCodes(nlohmann::json& record) {
  const std::string operation = RecordText(record, "czlxData");
  record["czlx"] = EmployeeOperationCode(operation);
  for (const auto& [cell, key] : kCodedCells) record[key] = CellCode(RecordText(record, cell));
  record["xb"] = SexCode(RecordText(record, "xbData"));
}

// Looks at the cell texts, not the codes, and gathers all empty required items into one message.
std::string EmptyRequired(const nlohmann::json& record) {
  const std::pair<const char*, const char*> required[] = {{"[操作类型]", "czlxData"},
                                                          {"[姓名]", "xm"},
                                                          {"[证件类型]", "zjlxData"},
                                                          {"[证件号码]", "zjhm"},
                                                          {"[世界各国和地区]", "sjgghdqData"}};
  std::vector<std::string> empty;
  for (const auto& [item, key] : required) {
    if (RecordText(record, key).empty()) empty.emplace_back(item);
  }
  return ItemsText(empty, "为空");
}

// Runs only when the required cells are filled, so what it reports is a text that yields no known
// code.
std::string InvalidCodes(const nlohmann::json& record) {
  std::vector<std::string> invalid;
  if (RecordInt(record, "czlx", -1) < 0) invalid.emplace_back("[操作类型]");
  if (!CodeInTable(common::GetDictZjlx, RecordText(record, "zjlxDm"))) invalid.emplace_back("[证件类型]");
  if (!CodeInTable(common::GetDictGjdq, RecordText(record, "sjgghdqDm"))) invalid.emplace_back("[世界各国和地区]");
  return ItemsText(invalid, "无效");
}

// The first failing check supplies the message, from empty cells through invalid codes and
// mismatched country to an already staged person. The staged keys are only read here; adding an
// accepted row's key is up to the caller.
std::string CommonFailure(const nlohmann::json& record, const std::unordered_set<std::string>& stagedKeys) {
  if (std::string text = EmptyRequired(record); !text.empty()) return text;
  if (std::string text = InvalidCodes(record); !text.empty()) return text;
  if (!CountryFitsDocumentType(RecordText(record, "zjlxDm"), RecordText(record, "sjgghdqDm")))
    return "当前[证件类型]与[世界各国和地区]不匹配";
  if (stagedKeys.count(PersonKey(record)) != 0) return "已存在该人员缴费登记信息";
  return "";
}

}  // namespace

// Returns whether the row held any text, so a caller can tell a blank row from a filled one. The
// record is rebuilt from scratch in both cases.
bool ReadEmployeeRow(const office::Sheet& sheet, int row, nlohmann::json& record) {
  static_assert(std::size(kEmployeeRowKeys) == std::size(kEmployeeHeaders));
  record = nlohmann::json::object();
  bool filled = false;
  std::vector<std::string> unstorable;
  for (int column = 0; column < static_cast<int>(std::size(kEmployeeRowKeys)); ++column) {
    std::string text = rtl::Trim(sheet.CellText(column, row));
    // Noted before an unstorable text is cleared, so a row with nothing but such cells still
    // counts as filled.
    filled = filled || !text.empty();
    if (!(column == kNameColumn ? IsStorableName(text) : IsStorableCell(text))) {
      unstorable.push_back(HeaderItem(kEmployeeHeaders[column]));
      text.clear();
    }
    record[kEmployeeRowKeys[column]] = std::move(text);
  }
  record["csrq"] = record["csrqData"];
  record["tzrq"] = record["tzrqData"];
  // The row index is zero-based and the message counts from one: index 4 is reported as row 5.
  record["msg"] = unstorable.empty() ? std::string() : UnstorableCellsText(row + 1, unstorable);
  return filled;
}

// Gives true when "msg" ends up empty. The codes are filled in even for a refused row. Without the
// guard on "msg", a name cleared as unstorable would be reported as merely empty, hiding the real
// reason.
bool CheckEmployeeRowCommon(nlohmann::json& record, const std::unordered_set<std::string>& stagedKeys) {
  TakeCodes(record);
  // A row with cells that could not be kept stays refused for them.
  if (RecordText(record, "msg").empty()) record["msg"] = CommonFailure(record, stagedKeys);
  return RecordText(record, "msg").empty();
}

}  // namespace velquor
