/*
 * Plays the host's side of single-wage new hire declarations from an in-memory store: persons are
 * picked or imported, staged as rows under one kind, edited, checked and then submitted. Most
 * calls pass through Asked first and leave the store untouched when it refuses; the rest are only
 * recorded. Incoming item lists are turned into plain WageRow values, and results go back as new
 * lists. Staged rows are shared by all these steps: adding goes by person, sometimes with the
 * first month, while editing, deleting and submitting go by rowId, so a caller must hand back rows
 * that still carry the ids it was given.
 */
#include "host/scripted/scripted_new_hire_wages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "host/scripted/wage_batch_change.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_person_ids.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"

namespace host {

namespace {

// Why the row cannot be declared; "" when it can.
// The months of a row; the single-employee dialog checks a person's months before the wage is set.
std::string MonthRefusal(const WageRow& row) {
  if (!IsMonthText(row.monthFrom)) return "生效年月起不能为空或格式不正确";
  // An empty last month is allowed and means no end was given. Months are compared as text, which
  // relies on month text sorting in date order; a last month equal to the first passes.
  if (!row.monthTo.empty() && (!IsMonthText(row.monthTo) || row.monthTo < row.monthFrom)) {
    return "生效年月止不能早于生效年月起";
  }
  return "";
}

// The wage is tested first, so a row with neither wage nor month reports the wage. Only negative
// amounts count as missing: a newWage of 0 goes on to the month test.
std::string RowRefusal(const WageRow& row) { return row.newWage < 0 ? "新缴费工资不能为空" : MonthRefusal(row); }

// The order of the tests matters to ImportWageFile: an empty result guarantees that person is not
// null, and the caller dereferences it on that promise.
std::string ImportRefusal(const WageImportLine& line, const WageRow* person, double wage, bool wageRead) {
  if (person == nullptr) return "未找到该职工的参保信息";
  if (!wageRead || wage < 0) return "新缴费工资格式不正确";
  if (!IsMonthText(line.wage.monthFrom)) return "生效年月起格式不正确";
  if (!line.wage.monthTo.empty() && (!IsMonthText(line.wage.monthTo) || line.wage.monthTo < line.wage.monthFrom)) {
    return "生效年月止格式不正确或早于生效年月起";
  }
  return "";
}

}  // namespace

void ScriptedNewHireWages::NewPersonItems(rtl::ComPtr<Injfgz_ryItems>& items) {
  items = rtl::MakeCom<WageRowList>();
}

bool ScriptedNewHireWages::QueryStagedRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_ryItems>& rows,
                                           IProgressView*) {
  WageFilter filter = FilterOf(condition);
  bool asked = Asked("QueryStagedRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId});
  // A refused query still hands back a list, an empty one, so the caller tells refusal from no
  // matches by the return value.
  rows = rtl::MakeCom<WageRowList>(asked ? PageRowsOf(Staged(), filter) : std::vector<const WageRow*>());
  return asked;
}

int32_t ScriptedNewHireWages::CountStagedRows(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  // -1 marks a refused count, which keeps it apart from 0 for no matching rows.
  if (!Asked("CountStagedRows", {filter.personId, filter.groupId, filter.monthFrom})) return -1;
  return static_cast<int32_t>(CountOf(Staged(), filter));
}

// Adds a row or replaces one. A staged row is identified by person and first month together:
// saving a person twice for the same month leaves one row with the later wage, while another first
// month adds a second row.
bool ScriptedNewHireWages::StageRow(const WageRow& row) {
  const WageRow* person = Store().FindPerson(row.personId);
  if (person == nullptr) return Fail("未找到该职工的参保信息");
  // Starts from the store's own person, so only the wage and the two months are taken from the
  // caller; its other fields are dropped.
  WageRow staged = *person;
  staged.newWage = row.newWage;
  staged.monthFrom = row.monthFrom;
  staged.monthTo = row.monthTo;
  auto same = std::find_if(Staged().begin(), Staged().end(), [&](const WageRow& kept) {
    return kept.personId == row.personId && kept.monthFrom == row.monthFrom;
  });
  if (same != Staged().end()) {
    // The replaced row keeps its id, because rows the caller already holds are found again by it
    // in UpdateRows and DeleteStagedRows.
    staged.rowId = same->rowId;
    *same = staged;
  } else {
    Store().Stage(Kind(), staged);
  }
  return true;
}

bool ScriptedNewHireWages::SaveSingleRow(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!Asked("SaveSingleRow", {wage.personId, wage.monthFrom, wage.monthTo})) return false;
  return StageRow(wage);
}

bool ScriptedNewHireWages::SaveRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!Asked("SaveRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  bool saved = true;
  // StageRow stands before the && so that it runs for each row even after one has failed; one
  // unknown person does not keep the others from being staged.
  for (const WageRow& wage : wages) saved = StageRow(wage) && saved;
  return saved;
}

// Finds rows by id and not by month, so an edit may change the first month itself. It stops at the
// first id that is gone, and rows handled before that keep their new values.
bool ScriptedNewHireWages::UpdateRows(const std::vector<WageRow>& rows) {
  for (const WageRow& row : rows) {
    WageRow* staged = Store().FindStaged(Kind(), row.rowId);
    if (staged == nullptr) return Fail("待申报数据已不存在，请重新查询");
    staged->newWage = row.newWage;
    staged->monthFrom = row.monthFrom;
    staged->monthTo = row.monthTo;
  }
  return true;
}

bool ScriptedNewHireWages::UpdateStagedRow(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!Asked("UpdateStagedRow", {wage.personId, wage.monthFrom, wage.monthTo})) return false;
  return UpdateRows({wage});
}

bool ScriptedNewHireWages::SaveBatchModifiedRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!Asked("SaveBatchModifiedRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  return UpdateRows(wages);
}

bool ScriptedNewHireWages::DeleteStagedRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!Asked("DeleteStagedRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  std::set<int64_t> ids;
  for (const WageRow& wage : wages) ids.insert(wage.rowId);
  // Ids that are no longer staged are passed over, so deleting a row twice still succeeds.
  std::erase_if(Staged(), [&](const WageRow& row) { return ids.count(row.rowId) != 0; });
  return true;
}

void ScriptedNewHireWages::QueryPersons(rtl::ComPtr<Injfgz_ryItems>& persons, Injfgz_qc* condition,
                                        IProgressView* progress, int32_t reserved) {
  WageFilter filter = FilterOf(condition);
  Script().Record("QueryPersons", {filter.pageNo, filter.pageSize, filter.noWage, progress != nullptr, reserved});
  // Persons without a wage are those without a former one.
  int32_t noWage = std::exchange(filter.noWage, -1);
  std::vector<WageRow> matching;
  for (const WageRow& person : PageOf(Store().Persons(), filter)) {
    if (noWage == 1 && person.oldWage != kNoAmount) continue;
    if (noWage == 0 && person.oldWage == kNoAmount) continue;
    matching.push_back(person);
  }
  persons = rtl::MakeCom<WageRowList>(matching);
}

// True for a staged row in any month, a wider test than the one in StageRow, which also compares
// the first month.
bool ScriptedNewHireWages::IsStaged(const std::string& personId) {
  return std::any_of(Staged().begin(), Staged().end(), [&](const WageRow& row) { return row.personId == personId; });
}

bool ScriptedNewHireWages::HasEmptyWagePersons(IProgressView*) {
  if (!Asked("HasEmptyWagePersons", nlohmann::json::array())) return false;
  // Uses the same test as AddEmptyWagePersons, so it tells whether that call would add anyone. A
  // refused call also answers false.
  return std::any_of(Store().Persons().begin(), Store().Persons().end(),
                     [&](const WageRow& person) { return person.oldWage == kNoAmount && !IsStaged(person.personId); });
}

void ScriptedNewHireWages::AddEmptyWagePersons(IProgressView*) {
  if (!Asked("AddEmptyWagePersons", nlohmann::json::array())) return;
  for (const WageRow& person : Store().Persons()) {
    if (person.oldWage == kNoAmount && !IsStaged(person.personId)) Store().Stage(Kind(), person);
  }
}

bool ScriptedNewHireWages::BatchAddPersons(Injfgz_qc* condition, IProgressView*) {
  WageFilter filter = FilterOf(condition);
  if (!Asked("BatchAddPersons", {filter.dwbh, filter.groupId, filter.stopped, filter.noWage, filter.monthFrom})) {
    return false;
  }
  // The condition's first month is the new rows' month, not a filter of persons; group -1 is every group.
  // The stand-in's persons carry neither unit numbers nor a stopped state: those filters select all.
  std::string monthFrom = std::exchange(filter.monthFrom, "");
  if (filter.groupId == "-1") filter.groupId.clear();
  // Drops the condition's page, since the batch is meant to take all matching persons and not just
  // the page on display.
  filter.pageNo = filter.pageSize = -1;
  // Each person is a copy, so setting the month does not change the store's insured person.
  for (WageRow person : PageOf(Store().Persons(), filter)) {
    if (IsStaged(person.personId)) continue;
    person.monthFrom = monthFrom;
    Store().Stage(Kind(), person);
  }
  return true;
}

// Shared end of both submit checks. With nothing refused it leaves errorRows alone, which is why
// the callers set an empty list before they do anything else.
bool ScriptedNewHireWages::Refuse(const std::vector<WageRow>& refused, rtl::ComPtr<Injfgz_ryItems>& errorRows) {
  if (refused.empty()) return true;
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return Fail("存在不符合申报条件的数据");
}

bool ScriptedNewHireWages::CheckBeforeSubmit(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                             IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  errorRows = rtl::MakeCom<WageRowList>();
  if (!Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(wages)}))) return false;
  std::vector<WageRow> refused;
  for (WageRow wage : wages) {
    wage.errorReason = RowRefusal(wage);
    if (!wage.errorReason.empty()) refused.push_back(wage);
  }
  return Refuse(refused, errorRows);
}

bool ScriptedNewHireWages::CheckSubmitRules(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                            IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  errorRows = rtl::MakeCom<WageRowList>();
  if (!Asked("CheckSubmitRules", nlohmann::json::array({PersonIds(wages)}))) return false;
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<WageRow> refused;
  for (WageRow wage : wages) {
    // The first row of a person and month passes and the later ones are reported: three rows of
    // one person for the same month give two error rows.
    if (seen.insert({wage.personId, wage.monthFrom}).second) continue;
    wage.errorReason = "同一职工的生效年月起重复";
    refused.push_back(wage);
  }
  return Refuse(refused, errorRows);
}

void ScriptedNewHireWages::SubmitDeclaration(Injfgz_ryItems* rows, int32_t& total, int32_t& accepted,
                                             IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  total = static_cast<int32_t>(wages.size());
  // Both counts are set before the gate, so a refused submission reports the full total with none
  // accepted.
  accepted = 0;
  if (!Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(wages)}))) return;
  // The count must lie between 0 and total, because it is used as an offset into the rows. With 5
  // rows and a count of 3, the first three leave the staged rows and go into the record, the last
  // two stay staged, and the call sets a failure text.
  accepted = Store().NextAcceptedCount(total);
  std::vector<WageRow> taken(wages.begin(), wages.begin() + accepted);
  std::set<int64_t> ids;
  for (const WageRow& wage : taken) ids.insert(wage.rowId);
  std::erase_if(Staged(), [&](const WageRow& row) { return ids.count(row.rowId) != 0; });
  if (accepted > 0) Store().AddRecord(kNewHireDeclareType, 0, taken);
  if (accepted < total) Fail("缴费工资低于当地缴费基数下限");
}

bool ScriptedNewHireWages::ExportInsuredPersons(const std::string& file, IProgressView*) {
  if (!Asked("ExportInsuredPersons", {file})) return false;
  std::string error;
  // The write runs before Fail reads error, an order that || guarantees.
  return WriteWageWorkbook(file, Store().Persons(), error) || Fail(error);
}

bool ScriptedNewHireWages::ImportWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                          int32_t& imported, IProgressView*) {
  errorFile.clear();
  total = imported = 0;
  if (!Asked("ImportWageFile", {file})) return false;
  std::vector<WageImportLine> lines;
  std::string error;
  if (!ReadWageWorkbook(file, lines, error)) return Fail(error);
  total = static_cast<int32_t>(lines.size());
  std::vector<WageRow> accepted, refused;
  std::set<std::pair<std::string, std::string>> seen;
  for (const WageImportLine& line : lines) {
    const WageRow* person = nullptr;
    for (const WageRow& candidate : Store().Persons()) {
      // The workbook identifies a person by document type and number, and both must match. The
      // personId is filled in from the match further down.
      if (candidate.idType == line.wage.idType && candidate.idNumber == line.wage.idNumber) person = &candidate;
    }
    double wage = kNoAmount;
    bool wageRead = ParseWageText(line.newWageText, wage);
    WageRow row = line.wage;
    row.newWage = wage;
    row.errorReason = ImportRefusal(line, person, wage, wageRead);
    // Only lines that passed the other tests enter seen, so a line with an unreadable wage does
    // not make a later good line for the same month a duplicate.
    if (row.errorReason.empty() && !seen.insert({person->personId, row.monthFrom}).second) {
      row.errorReason = "文件中该职工的生效年月起重复";
    }
    if (!row.errorReason.empty()) {
      refused.push_back(row);
      continue;
    }
    row.personId = person->personId;
    accepted.push_back(row);
  }
  if (!refused.empty()) {
    // All or nothing: the error file lists the refused rows, nothing is staged.
    errorFile = FreeErrorFileName(file);
    if (!WriteWageWorkbook(errorFile, refused, error)) {
      // The name is cleared when the error workbook could not be written, so the caller is not
      // sent to a file that holds no results; the write error is reported instead.
      errorFile.clear();
      return Fail(error);
    }
    return Fail("共" + std::to_string(refused.size()) + "条数据有误，可打开 " + errorFile + " ，查询导入错误信息。");
  }
  // Each accepted line has a known person, so StageRow finds it. Lines for a month already staged
  // replace that row and still count as imported.
  for (const WageRow& row : accepted) StageRow(row);
  imported = static_cast<int32_t>(accepted.size());
  return true;
}

bool ScriptedNewHireWages::ExportRows(const std::string& file, Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!Asked("ExportRows", {file, PersonIds(wages)})) return false;
  std::string error;
  return WriteWageWorkbook(file, wages, error) || Fail(error);
}

// Tests the months alone; the wage has its own check in ValidateRowWage, so a row without a wage
// can pass here.
bool ScriptedNewHireWages::ValidateNewHireRow(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!Asked("ValidateNewHireRow", {wage.personId})) return false;
  std::string refusal = MonthRefusal(wage);
  return refusal.empty() || Fail(refusal);
}

bool ScriptedNewHireWages::ValidateRowWage(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!Asked("ValidateRowWage", {wage.personId})) return false;
  return wage.newWage >= 0 || Fail("新缴费工资不能为空");
}

// Changes copies and stages nothing: the new list replaces the caller's, and the changes reach the
// staged rows only through SaveBatchModifiedRows.
void ScriptedNewHireWages::ApplyBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_ryItems>& rows,
                                            IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows.Get());
  const WageBatchChange change = WageBatchChange::From(params);
  Script().Record("ApplyBatchModify", {change.kind, change.monthFrom, change.monthTo, PersonIds(wages)});
  for (WageRow& wage : wages) {
    change.ApplyToWage(wage.newWage, wage.oldWage);
    change.ApplyToMonths(wage.monthFrom, wage.monthTo);
  }
  rows = rtl::MakeCom<WageRowList>(wages);
}

bool ScriptedNewHireWages::ChecksDuplicateMonths() {
  Script().Record("ChecksDuplicateMonths", nlohmann::json::array());
  return Store().ChecksDuplicateMonths();
}

void ScriptedNewHireWages::SplitReuseWageRows(Injfgz_ryItems* persons, rtl::ComPtr<Injfgz_ryItems>& listA,
                                              rtl::ComPtr<Injfgz_ryItems>& listB,
                                              rtl::ComPtr<Injfgz_ryItems>& listC, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(persons);
  Script().Record("SplitReuseWageRows", nlohmann::json::array({PersonIds(wages)}));
  std::vector<WageRow> withCandidates, without;
  // Rows with at least one candidate wage go to listA and the others to listB, each in the
  // incoming order. listC is handed back empty, not null.
  for (const WageRow& wage : wages) (wage.candidateWages.empty() ? without : withCandidates).push_back(wage);
  listA = rtl::MakeCom<WageRowList>(withCandidates);
  listB = rtl::MakeCom<WageRowList>(without);
  listC = rtl::MakeCom<WageRowList>();
}

}  // namespace host
