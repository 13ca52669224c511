/*
 * Plays the annual wage service on an in-memory book of rows, each tagged with a person type.
 * Queries and totals go through RowsOf, which copies the matching rows out, so callers change the
 * book only through saving, applying last year's wages or submitting. Most operations first ask
 * Scripted whether the scenario decides the outcome, and touch the book or a file only when it
 * does not. Submitted rows leave the book for a separate list, and later queries and totals no
 * longer see them.
 */
#include "host/scripted/scripted_existing_annual_wages.h"

#include <algorithm>
#include <set>

#include "host/scripted/existing_annual_workbook.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

using nlohmann::json;

// Reduces rows to their person keys, which keeps names, id numbers and amounts out of the journal.
json AnnualKeysOf(const ExistingAnnualWageRows& rows) {
  json keys = json::array();
  for (const auto& row : rows) keys.push_back(row.personKey);
  return keys;
}

// One person may have several periods, so the key alone does not identify a row; the start month
// is needed too. The person type plays no part.
bool SameAnnualRow(const ExistingAnnualWageRow& a, const ExistingAnnualWageRow& b) {
  return a.personKey == b.personKey && a.monthFrom == b.monthFrom;
}

// Either filter is enough for a match. The emptiness checks matter because searching for an empty
// string succeeds at position 0: with only a name filter set, an unchecked id filter would let
// every row through.
bool AnnualRowMatches(const ExistingAnnualWageRow& row, const ExistingAnnualCondition& condition) {
  if (condition.nameFilter.empty() && condition.idNumberFilter.empty()) return true;
  const bool byName = !condition.nameFilter.empty() && row.name.find(condition.nameFilter) != std::string::npos;
  const bool byId =
      !condition.idNumberFilter.empty() && row.idNumber.find(condition.idNumberFilter) != std::string::npos;
  return byName || byId;
}

}  // namespace

void ScriptedExistingAnnualWages::Load(const json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"rows"});
  // Without "rows" the book keeps its present content.
  if (auto rows = member.find("rows"); rows != member.end()) book_ = ExistingAnnualRowsOf(*rows, memberPath + ".rows");
}

// True means the script has decided and the caller should return answer. False means the call is
// recorded, answer is untouched and the caller does its own work. Callers therefore set answer to
// true beforehand, and those with no work of their own can ignore the result and return it
// directly.
bool ScriptedExistingAnnualWages::Scripted(const char* operation, json arguments, bool& answer) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return false;
  }
  answer = script_.AnswerFlag(operation, std::move(arguments));
  return true;
}

ExistingAnnualWageRows ScriptedExistingAnnualWages::RowsOf(const ExistingAnnualCondition& condition) const {
  ExistingAnnualWageRows rows;
  for (const TypedExistingAnnualRow& kept : book_) {
    if (kept.type == condition.typeCode && AnnualRowMatches(kept.row, condition)) rows.push_back(kept.row);
  }
  // Sorting by key brings a person's periods together, and the stable sort keeps those periods in
  // book order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.personKey < b.personKey; });
  return rows;
}

// The pointer leads into book_ and is valid only until rows are added or erased. It is null when
// no row has this key and start month.
TypedExistingAnnualRow* ScriptedExistingAnnualWages::Find(const ExistingAnnualWageRow& row) {
  auto found = std::find_if(book_.begin(), book_.end(), [&](const auto& kept) { return SameAnnualRow(kept.row, row); });
  return found != book_.end() ? &*found : nullptr;
}

void ScriptedExistingAnnualWages::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

bool ScriptedExistingAnnualWages::Prepare(const std::string& typeCode, IProgressView* progress) {
  bool answer = true;
  Scripted("Prepare", json::array({typeCode, PointerArgument(progress)}), answer);
  return answer;
}

void ScriptedExistingAnnualWages::NewQueryCondition(ExistingAnnualCondition& condition) { condition = {}; }
void ScriptedExistingAnnualWages::NewRows(ExistingAnnualWageRows& rows) { rows.clear(); }

void ScriptedExistingAnnualWages::GetTemplatePath(const std::string& typeCode, int32_t mode, std::string& path) {
  script_.Record("GetTemplatePath", json::array({typeCode, mode}));
  // The file name is appended as it stands, so the folder has to end with its separator. Type and
  // mode do not affect the path.
  path = templateFolder_ + "通用导出模板.xlsx";
}

bool ScriptedExistingAnnualWages::QueryRows(const ExistingAnnualCondition& condition, ExistingAnnualWageRows& rows,
                                            IProgressView* progress) {
  bool answer = true;
  // The journal receives only whether a filter was set, not the name or id number searched for.
  const bool filtered = !condition.nameFilter.empty() || !condition.idNumberFilter.empty();
  if (Scripted("QueryRows", json::array({condition.typeCode, filtered, PointerArgument(progress)}), answer)) {
    return answer;
  }
  rows = RowsOf(condition);
  return true;
}

bool ScriptedExistingAnnualWages::CompleteRows(ExistingAnnualWageRows& rows, IProgressView* progress) {
  bool answer = true;
  Scripted("CompleteRows", json::array({static_cast<int>(rows.size()), PointerArgument(progress)}), answer);
  return answer;
}

bool ScriptedExistingAnnualWages::SaveRow(const ExistingAnnualWageRow& row) {
  bool answer = true;
  if (Scripted("SaveRow", json::array({row.personKey}), answer)) return answer;
  TypedExistingAnnualRow* kept = Find(row);
  if (kept == nullptr) {
    script_.SetLastError("该记录不存在。");
    return false;
  }
  // Only the three amounts are taken over; changes the caller made to other fields of the row are
  // ignored.
  kept->row.wage = row.wage;
  kept->row.socialWage = row.socialWage;
  kept->row.medicalWage = row.medicalWage;
  return true;
}

bool ScriptedExistingAnnualWages::ImportFile(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition&,
                                             const std::string&, std::string& errorFile, ExistingAnnualWageRows&,
                                             int32_t& read, int32_t& imported, IProgressView* progress) {
  // There is no built-in import: the file is not read and the row list stays untouched.
  ScriptStep step = script_.Answer("ImportFile", json::array({typeCode, mode, PointerArgument(progress)}));
  errorFile = rtl::JsonStringValue(step.Out("errorFile"));
  // The out values are filled in before success is reported, so a failed step can still deliver an
  // error file and counts. A count that is missing or not a number becomes 0.
  read = step.Out("read").is_number() ? step.Out("read").get<int32_t>() : 0;
  imported = step.Out("imported").is_number() ? step.Out("imported").get<int32_t>() : 0;
  return step.Succeeded();
}

bool ScriptedExistingAnnualWages::ApplyLastYearWages(const std::string& typeCode, ExistingAnnualWageRows& rows,
                                                     IProgressView* progress) {
  bool answer = true;
  if (Scripted("ApplyLastYearWages", json::array({typeCode, PointerArgument(progress)}), answer)) return answer;
  for (TypedExistingAnnualRow& kept : book_) {
    // Rows of other types and rows with a disability mark of 1 keep their wages.
    if (kept.type != typeCode || kept.row.disabilityMark == 1) continue;
    ExistingAnnualWageRow& row = kept.row;
    // Each amount has its own permission, so one row may take over its social wage and keep the
    // other two. The social and medical amounts each accept either of two flags.
    if (row.wageEditable) row.wage = row.lastWage;
    if (row.socialEditable || row.retireeSocialEditable) row.socialWage = row.lastSocialWage;
    if (row.medicalEditable || row.retireeMedicalEditable) row.medicalWage = row.lastMedicalWage;
  }
  // A condition with no filters returns every row of the type, including those skipped above,
  // whatever the caller had filtered before.
  ExistingAnnualCondition all;
  all.typeCode = typeCode;
  rows = RowsOf(all);
  return true;
}

bool ScriptedExistingAnnualWages::SubmitRows(const ExistingAnnualWageRows& rows, IProgressView* progress) {
  bool answer = true;
  if (Scripted("SubmitRows", json::array({AnnualKeysOf(rows), PointerArgument(progress)}), answer)) return answer;
  // All rows are looked up before any is removed, so one unknown row fails the submission with the
  // book unchanged.
  for (const ExistingAnnualWageRow& row : rows) {
    if (Find(row) == nullptr) {
      script_.SetLastError("该记录不存在。");
      return false;
    }
  }
  for (const ExistingAnnualWageRow& row : rows) {
    // The book's row is copied before the erase destroys it. Submitted() therefore shows the
    // stored amounts, not those in the caller's rows.
    submitted_.push_back(Find(row)->row);
    std::erase_if(book_, [&](const auto& kept) { return SameAnnualRow(kept.row, row); });
  }
  return true;
}

bool ScriptedExistingAnnualWages::ExportRows(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition&,
                                             const std::string& file, const ExistingAnnualWageRows& rows,
                                             IProgressView* progress) {
  bool answer = true;
  if (Scripted("ExportRows", json::array({typeCode, mode, AnnualKeysOf(rows), PointerArgument(progress)}), answer)) {
    return answer;
  }
  std::string error;
  // Writes the rows the caller passes, not the book, so amounts that were never saved are exported
  // as well.
  if (WriteExistingAnnualWorkbook(file, typeCode, mode, rows, error)) return true;
  script_.SetLastError(error);
  return false;
}

void ScriptedExistingAnnualWages::GetPersonTypes(std::string& codes) {
  script_.Record("GetPersonTypes", json::array());
  codes.clear();
  // Codes are joined without a separator in this fixed order: a book holding types "3" and "1"
  // gives "13". Types outside this list are not reported.
  for (const char* code : {"1", "2", "3"}) {
    const bool present = std::any_of(book_.begin(), book_.end(), [&](const auto& kept) { return kept.type == code; });
    if (present) codes += code;
  }
}

int32_t ScriptedExistingAnnualWages::CountPersons(const ExistingAnnualCondition& condition) {
  // The set counts a person with several periods once.
  std::set<std::string> persons;
  for (const ExistingAnnualWageRow& row : RowsOf(condition)) persons.insert(row.personKey);
  return static_cast<int32_t>(persons.size());
}

// The member pointer picks the amount, so the three totals share one loop and one filter.
int64_t ScriptedExistingAnnualWages::Sum(const ExistingAnnualCondition& condition,
                                         int64_t ExistingAnnualWageRow::*amount) {
  int64_t total = 0;
  // A negative amount counts as zero, so it cannot lower the total: 5000, -1 and 3000 give 8000.
  for (const ExistingAnnualWageRow& row : RowsOf(condition)) total += std::max<int64_t>(0, row.*amount);
  return total;
}

int64_t ScriptedExistingAnnualWages::TotalWage(const ExistingAnnualCondition& condition) {
  return Sum(condition, &ExistingAnnualWageRow::wage);
}
int64_t ScriptedExistingAnnualWages::TotalSocialWage(const ExistingAnnualCondition& condition) {
  return Sum(condition, &ExistingAnnualWageRow::socialWage);
}
int64_t ScriptedExistingAnnualWages::TotalMedicalWage(const ExistingAnnualCondition& condition) {
  return Sum(condition, &ExistingAnnualWageRow::medicalWage);
}

}  // namespace host
