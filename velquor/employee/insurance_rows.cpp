/*
 * Reads the insurance sheet into rows and checks them against the unit's and the employee's
 * registrations. Read must come first, since RowsOf and the position lists index the rows it
 * stores. The change and stop checks mark the registrations they match as touched; MergeChange and
 * FillXzList then add just the untouched ones, so they belong after those checks. Refusals gather
 * in each row's msg, which RefusedRows finally collects.
 */
#include "velquor/employee/insurance_rows.h"

#include <map>

#include "office/sheet.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/insurance_row_rules.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

constexpr int kFirstRow = 2;
constexpr char kOverlapText[] = "存在重复险种";

bool HoldsUnitType(const TCbxzClass& row, const nlohmann::json& unit) {
  return RecordText(unit, "sbjbjgDm") == row.sbjbjgDm && RecordText(unit, "dwbh") == row.dwbh &&
         RecordText(unit, "xzlxDm") == row.xzlxDm;
}

// The unit's first month for the row's agency, unit number and type; false when the unit has none.
bool UnitFirstMonth(const TCbxzClass& row, const nlohmann::json& unitRegistrations, std::string& ksjfny) {
  // The first matching unit row decides the month; later matches are not looked at.
  for (const auto& unit : unitRegistrations) {
    if (!HoldsUnitType(row, unit)) continue;
    ksjfny = RecordText(unit, "ksjfny");
    return true;
  }
  return false;
}

// The registration of the row's type, agency and unit number, marked as touched; -1 with the refusal as
// the row's error when there is none.
int TouchRegistration(TCbxzClass& row, EmployeeRegistrations& registrations, const char* refusal) {
  for (size_t index = 0; index < registrations.rows.size(); ++index) {
    const auto& registration = registrations.rows[index];
    if (RecordText(registration, "xzlxDm") == row.xzlxDm && RecordText(registration, "sbjbjgDm") == row.sbjbjgDm &&
        RecordText(registration, "ssdwbh") == row.dwbh) {
      // The mark is set as soon as the registration is found, so it stays even if the caller then
      // refuses the row for its months or dates.
      registrations.touched[index] = true;
      return static_cast<int>(index);
    }
  }
  row.msg = refusal;
  return -1;
}

// A typed date normalizes when given; its item joins the format errors when it does not.
void NormalizeGivenDay(const std::string& text, std::string& day, const char* item, std::vector<std::string>& errors) {
  // An empty cell is no error and leaves day as it was.
  if (!text.empty() && !NormalizeImportDay(text, day)) errors.emplace_back(item);
}

nlohmann::json UntouchedRegistrations(const EmployeeRegistrations& registrations) {
  nlohmann::json untouched = nlohmann::json::array();
  for (size_t index = 0; index < registrations.rows.size(); ++index) {
    if (registrations.touched[index]) continue;
    // Works on a copy, so the registrations stay as they were. The copy gets cbsfDm and dwbh, the
    // member names the sheet rows use, from cbsf and ssdwbh, so both kinds can stand in one list.
    nlohmann::json row = registrations.rows[index];
    row["cbsfDm"] = RecordText(row, "cbsf");
    row["dwbh"] = RecordText(row, "ssdwbh");
    untouched.push_back(std::move(row));
  }
  return untouched;
}

}  // namespace

// The rows member is declared before touched and so is initialized first, which lets touched take
// its size from it. A value that is not an array counts as no registrations.
EmployeeRegistrations::EmployeeRegistrations(nlohmann::json registrations)
    : rows(registrations.is_array() ? std::move(registrations) : nlohmann::json::array()),
      touched(rows.size(), false) {}

void TInsuranceRows::Read(const office::Sheet& sheet, const std::string& unitNumber) {
  Read(sheet, unitNumber, sheet.LastUsedRow(), [] {});
}

void TInsuranceRows::Read(const office::Sheet& sheet, const std::string& unitNumber, int lastRow,
                          const std::function<void()>& step) {
  for (int sheetRow = kFirstRow; sheetRow <= lastRow; ++sheetRow) {
    step();
    TCbxzClass row;
    if (!row.Read(sheet, sheetRow)) continue;
    // The size before push_back is the position the row is about to take. A row failing its own
    // check is still stored, so that it can be reported, but no person's list leads to it.
    if (row.CheckOwn(unitNumber)) byPerson_[row.PersonKey()].push_back(static_cast<int>(rows_.size()));
    rows_.push_back(std::move(row));
  }
}

const std::vector<int>& TInsuranceRows::RowsOf(const std::string& personKey) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<int> kNone;
  const auto found = byPerson_.find(personKey);
  return found == byPerson_.end() ? kNone : found->second;
}

bool TInsuranceRows::CheckNewRow(TCbxzClass& row, const nlohmann::json& unitRegistrations) {
  std::string ksjfny;
  // The chain stops at the first failure, and the last comparison relies on the normalization
  // before it: both months must be "yyyy-mm" for the text order to hold. With a unit month of
  // "2024-03", "2024-02" is refused and "2024-03" passes.
  if (!UnitFirstMonth(row, unitRegistrations, ksjfny)) row.msg = "不在单位当前参保险种范围内";
  else if (row.ksjfyfData.empty()) row.msg = "开始缴费月份不能为空";
  else if (!NormalizeImportMonth(row.ksjfyfData, row.ksjfyf)) row.msg = "开始缴费月份格式不正确";
  else if (row.ksjfyf < ksjfny) row.msg = "开始缴费年月不能早于" + ksjfny;
  if (!row.msg.empty()) return false;
  // Unlike the month checks, these collect all malformed items, so one message names them
  // together.
  std::vector<std::string> errors;
  NormalizeGivenDay(row.bccbrqData, row.bccbrq, "[本次参保日期]", errors);
  NormalizeGivenDay(row.sccbrqData, row.sccbrq, "[首次参保日期]", errors);
  if (!row.jfgzData.empty() && row.jfgz < 0) errors.emplace_back("[缴费工资（元）]");
  row.msg = ItemsText(errors, "格式不正确");
  row.tzjfyf.clear();
  return row.msg.empty();
}

bool TInsuranceRows::CheckChangedRow(TCbxzClass& row, EmployeeRegistrations& registrations) {
  // The refusal is already in row.msg when nothing is found.
  const int found = TouchRegistration(row, registrations, "当前职工无该险种，无法变更");
  if (found < 0) return false;
  const auto& registration = registrations.rows[found];
  std::vector<std::string> errors;
  bool changed = false;
  // An empty or unreadable month is an error here, even if just a date is to change.
  if (NormalizeImportMonth(row.ksjfyfData, row.ksjfyf)) changed = row.ksjfyf != RecordText(registration, "ksjfyf");
  else errors.emplace_back("[开始缴费月份]");
  NormalizeGivenDay(row.bccbrqData, row.bccbrq, "[本次参保日期]", errors);
  NormalizeGivenDay(row.sccbrqData, row.sccbrq, "[首次参保日期]", errors);
  // A given date counts as a change without being compared with the registration.
  changed = changed || !row.bccbrq.empty() || !row.sccbrq.empty();
  row.msg = ItemsText(errors, "格式不正确");
  if (row.msg.empty() && !changed) row.msg = "该险种没有发生变更";
  if (!row.msg.empty()) return false;
  // The row keeps its own first month: that is the change it asks for.
  row.grjfxzId = RecordText(registration, "xzid");
  row.cbsfDm = RecordText(registration, "cbsf");
  row.tzjfyf.clear();
  row.jfgz = kWageNotGiven;
  return true;
}

bool TInsuranceRows::CheckStoppedRow(TCbxzClass& row, EmployeeRegistrations& registrations) {
  const int found = TouchRegistration(row, registrations, "当前职工无该险种，无法停止");
  if (found < 0) return false;
  const auto& registration = registrations.rows[found];
  const std::string ksjfyf = RecordText(registration, "ksjfyf");
  // Stopping in the first month itself is allowed: with a start of "2024-03", "2024-03" passes and
  // "2024-02" is refused.
  if (row.tzjfyfData.empty()) row.msg = "[停止缴费月份]不能为空";
  else if (!NormalizeImportMonth(row.tzjfyfData, row.tzjfyf)) row.msg = "[停止缴费月份]格式不正确";
  else if (row.tzjfyf < ksjfyf) row.msg = "[停止缴费月份]不能小于开始缴费月份[" + ksjfyf + "]";
  if (!row.msg.empty()) return false;
  row.grjfxzId = RecordText(registration, "xzid");
  // The registration's dwbh replaces the sheet's number, which was matched against ssdwbh; this
  // must therefore follow TouchRegistration.
  row.dwbh = RecordText(registration, "dwbh");
  row.cbsfDm = RecordText(registration, "cbsf");
  row.ksjfyf = ksjfyf;
  row.bccbrq.clear();
  row.sccbrq.clear();
  row.jfgz = kWageNotGiven;
  return true;
}

bool TInsuranceRows::MarkRepeatedTypes(const std::vector<int>& positions) {
  std::map<std::string, int> typeCounts;
  // Counting is finished before marking, so the first row of a repeated type is marked as well as
  // the later ones.
  for (const int position : positions) ++typeCounts[rows_[position].xzlxDm];
  bool none = true;
  for (const int position : positions) {
    auto& row = rows_[position];
    if (typeCounts[row.xzlxDm] < 2) continue;
    row.msg += row.msg.empty() ? kRepeatedTypeText : std::string("；") + kRepeatedTypeText;
    none = false;
  }
  return none;
}

MergeResult TInsuranceRows::MergeChange(const std::vector<int>& positions,
                                        const EmployeeRegistrations& registrations) {
  // Touched registrations are left out because the person's rows stand in for them; otherwise a
  // changed type would conflict with its own old registration.
  nlohmann::json merged = UntouchedRegistrations(registrations);
  for (auto& row : JsonRows(positions)) merged.push_back(std::move(row));
  // Tested before the overlap, and no row gets a message for it: the caller learns of it from the
  // result alone.
  if (NothingLeftInForce(merged)) return MergeResult::NothingInForce;
  if (!HasOverlappingTypes(merged)) return MergeResult::Merged;
  for (const int position : positions) rows_[position].msg = kOverlapText;
  return MergeResult::OverlappingTypes;
}

void TInsuranceRows::FillXzList(nlohmann::json& record, const std::vector<int>& positions,
                                const EmployeeRegistrations* registrations) const {
  nlohmann::json xzList = JsonRows(positions);
  if (registrations != nullptr) {
    for (auto& row : UntouchedRegistrations(*registrations)) xzList.push_back(std::move(row));
  }
  record["xzList"] = std::move(xzList);
  // These are positions in rows_, so they lead back to the sheet rows only while that order stays
  // unchanged.
  record["xzidList"] = positions;
}

nlohmann::json TInsuranceRows::RefusedRows() {
  nlohmann::json refused = nlohmann::json::array();
  for (auto& row : rows_) {
    // An unused row that already has an error keeps it, as the more precise reason.
    if (!row.used && row.msg.empty()) row.msg = kRowNotUsedText;
    if (!row.msg.empty()) refused.push_back(row.JsonRow());
  }
  return refused;
}

nlohmann::json TInsuranceRows::JsonRows(const std::vector<int>& positions) const {
  nlohmann::json rows = nlohmann::json::array();
  for (const int position : positions) rows.push_back(rows_[position].JsonRow());
  return rows;
}

}  // namespace velquor
