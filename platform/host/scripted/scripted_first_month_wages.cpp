/*
 * Stages, checks and declares first-month wages with one row per person. SaveSingleRow builds a
 * row from the store's person and the first-month book, taking only the new wage from the caller;
 * the staged rows are then queried, changed, deleted or submitted. Once staged, a row is
 * identified by its rowId, which the caller's rows must carry back for updates, deletion and
 * submission. Wage limits are tested in CheckBeforeSubmit, not while saving or submitting, so a
 * caller runs that check first.
 */
#include "host/scripted/scripted_first_month_wages.h"

#include <algorithm>
#include <set>

#include "host/scripted/wage_items.h"
#include "host/scripted/wage_person_ids.h"
#include "host/scripted/wage_workbook.h"

namespace host {

// The tests run in order, and a negative wage stands for one not entered. Against a first-month
// wage of 5000, 4999 passes, while 5000, 0 and -1 are refused, each with its own text. The by-type
// service applies the same limits to each of its entries.
std::string FirstMonthWageRefusal(double newWage, double firstMonthWage) {
  if (newWage < 0) return "新缴费工资不能为空";
  if (newWage == 0) return "新缴费工资须大于0";
  if (newWage >= firstMonthWage) return "首月非全额缴费工资须小于原缴费工资";
  return "";
}

bool ScriptedFirstMonthWages::Unsupported(const char* operation) {
  Script().Record(operation, nlohmann::json::array());
  return Fail(std::string("Injfgz_syfqe_aryIntf.") + operation + " not supported");
}

void ScriptedFirstMonthWages::NewPersonItems(rtl::ComPtr<Injfgz_ryItems>& items) {
  items = rtl::MakeCom<WageRowList>();
}

bool ScriptedFirstMonthWages::QueryStagedRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_ryItems>& rows,
                                              IProgressView*) {
  const WageFilter filter = FilterOf(condition);
  const bool asked = Asked("QueryStagedRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId});
  // A refused call still gives the caller an empty list. The page is held as pointers into the
  // staged rows, so the list is built from them at once.
  rows = rtl::MakeCom<WageRowList>(asked ? PageRowsOf(Staged(), filter) : std::vector<const WageRow*>());
  return asked;
}

int32_t ScriptedFirstMonthWages::CountStagedRows(Injfgz_qc* condition) {
  const WageFilter filter = FilterOf(condition);
  // -1 marks a refused call, since 0 is a valid count.
  if (!Asked("CountStagedRows", {filter.personId, filter.groupId})) return -1;
  return static_cast<int32_t>(CountOf(Staged(), filter));
}

// Adds the person, or replaces the row already staged for the same person, so repeated saves do
// not pile up rows. A null row fails before Asked is reached.
bool ScriptedFirstMonthWages::SaveSingleRow(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  const WageRow given = RowOf(row);
  if (!Asked("SaveSingleRow", {given.personId})) return false;
  const WageRow* insured = Store().FindPerson(given.personId);
  if (insured == nullptr) return Fail("未找到该职工的参保信息");
  WageRow staged = book_->PersonOf(*insured);
  // A negative oldWage means the book has no first-month wage for this person, which leaves
  // nothing to compare the new wage with.
  if (staged.oldWage < 0) return Fail("该职工还未申报首月缴费工资");
  staged.newWage = given.newWage;
  auto same = std::find_if(Staged().begin(), Staged().end(),
                           [&](const WageRow& kept) { return kept.personId == given.personId; });
  if (same == Staged().end()) {
    Store().Stage(Kind(), staged);
  } else {
    // The id must be copied before the row is overwritten; callers holding the old rowId could
    // otherwise no longer update or delete it.
    staged.rowId = same->rowId;
    *same = staged;
  }
  return true;
}

bool ScriptedFirstMonthWages::UpdateStagedRow(Injfgz_ryItem* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  const WageRow given = RowOf(row);
  if (!Asked("UpdateStagedRow", {given.personId})) return false;
  // Looks up by rowId, whereas SaveSingleRow looks up by person id, so a row deleted in the
  // meantime is reported as gone and not staged again.
  WageRow* staged = Store().FindStaged(Kind(), given.rowId);
  if (staged == nullptr) return Fail("待申报数据已不存在，请重新查询");
  staged->newWage = given.newWage;  // the month is the person's first month and stays
  return true;
}

bool ScriptedFirstMonthWages::DeleteStagedRows(Injfgz_ryItems* rows, IProgressView*) {
  const std::vector<WageRow> given = RowsOf(rows);
  if (!Asked("DeleteStagedRows", nlohmann::json::array({PersonIds(given)}))) return false;
  std::set<int64_t> removed;
  for (const WageRow& row : given) removed.insert(row.rowId);
  // Rows whose id is no longer staged are passed over without an error.
  std::erase_if(Staged(), [&](const WageRow& row) { return removed.contains(row.rowId); });
  return true;
}

void ScriptedFirstMonthWages::QueryPersons(rtl::ComPtr<Injfgz_ryItems>& persons, Injfgz_qc* condition,
                                           IProgressView* progress, int32_t reserved) {
  const WageFilter filter = FilterOf(condition);
  // Records only whether a progress view was given, not the view itself.
  Script().Record("QueryPersons", {filter.pageNo, filter.pageSize, progress != nullptr, reserved});
  std::vector<WageRow> found;
  for (const WageRow& insured : PageOf(Store().Persons(), filter)) found.push_back(book_->PersonOf(insured));
  persons = rtl::MakeCom<WageRowList>(found);
}

bool ScriptedFirstMonthWages::CheckBeforeSubmit(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                IProgressView*) {
  const std::vector<WageRow> given = RowsOf(rows);
  errorRows = rtl::MakeCom<WageRowList>();
  if (!Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageRow> refused;
  // Taken by value, so the reason is written to a copy and the given rows stay unchanged.
  for (WageRow row : given) {
    row.errorReason = FirstMonthWageRefusal(row.newWage, row.oldWage);
    if (!row.errorReason.empty()) refused.push_back(row);
  }
  if (refused.empty()) return true;
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return Fail("存在不符合申报条件的数据");
}

void ScriptedFirstMonthWages::SubmitDeclaration(Injfgz_ryItems* rows, int32_t& total, int32_t& accepted,
                                                IProgressView*) {
  const std::vector<WageRow> given = RowsOf(rows);
  total = static_cast<int32_t>(given.size());
  accepted = 0;
  if (!Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(given)}))) return;
  // The count serves as an offset into the given rows and must lie between 0 and total. With 5
  // rows and a count of 3, the first three are recorded and leave the staged list; the other two
  // stay staged and the call ends in Fail.
  accepted = Store().NextAcceptedCount(total);
  const std::vector<WageRow> taken(given.begin(), given.begin() + accepted);
  std::set<int64_t> declared;
  for (const WageRow& row : taken) declared.insert(row.rowId);
  std::erase_if(Staged(), [&](const WageRow& row) { return declared.contains(row.rowId); });
  // No record is formed when nothing was accepted.
  if (accepted > 0) Store().AddRecord(kFirstMonthDeclareType, 0, taken);
  if (accepted < total) Fail("首月缴费工资低于当地缴费基数下限");
}

bool ScriptedFirstMonthWages::ExportRows(const std::string& file, Injfgz_ryItems* rows, IProgressView*) {
  const std::vector<WageRow> given = RowsOf(rows);
  if (!Asked("ExportRows", {file, PersonIds(given)})) return false;
  std::string error;
  // Fail is reached only when the workbook could not be written, and passes on the writer's text.
  return WriteWageWorkbook(file, given, error) || Fail(error);
}

bool ScriptedFirstMonthWages::SaveRows(Injfgz_ryItems*, IProgressView*) { return Unsupported("SaveRows"); }
bool ScriptedFirstMonthWages::SaveBatchModifiedRows(Injfgz_ryItems*, IProgressView*) {
  return Unsupported("SaveBatchModifiedRows");
}
bool ScriptedFirstMonthWages::HasEmptyWagePersons(IProgressView*) { return Unsupported("HasEmptyWagePersons"); }
void ScriptedFirstMonthWages::AddEmptyWagePersons(IProgressView*) { Unsupported("AddEmptyWagePersons"); }
bool ScriptedFirstMonthWages::BatchAddPersons(Injfgz_qc*, IProgressView*) { return Unsupported("BatchAddPersons"); }
bool ScriptedFirstMonthWages::CheckSubmitRules(Injfgz_ryItems*, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                               IProgressView*) {
  // Replaces any list from an earlier check, so the failure does not come with old error rows.
  errorRows = rtl::MakeCom<WageRowList>();
  return Unsupported("CheckSubmitRules");
}
bool ScriptedFirstMonthWages::ExportInsuredPersons(const std::string&, IProgressView*) {
  return Unsupported("ExportInsuredPersons");
}
bool ScriptedFirstMonthWages::ImportWageFile(const std::string&, std::string& errorFile, int32_t& total,
                                             int32_t& imported, IProgressView*) {
  // The outputs are reset first, so a caller that reads them despite the failure sees no error
  // file and 0 of 0 imported.
  errorFile.clear();
  total = imported = 0;
  return Unsupported("ImportWageFile");
}
bool ScriptedFirstMonthWages::ValidateNewHireRow(Injfgz_ryItem*) { return Unsupported("ValidateNewHireRow"); }
bool ScriptedFirstMonthWages::ValidateRowWage(Injfgz_ryItem*) { return Unsupported("ValidateRowWage"); }
void ScriptedFirstMonthWages::ApplyBatchModify(IWageBatchParams*, rtl::ComPtr<Injfgz_ryItems>&, IProgressView*) {
  Unsupported("ApplyBatchModify");
}

// Has no result to refuse with, so it records the call and answers straight from the store without
// going through Asked.
void ScriptedFirstMonthWages::GetImportTemplatePath(std::string& file) {
  Script().Record("GetImportTemplatePath", nlohmann::json::array());
  file = Store().ImportTemplate(kNewHireByPerson);
}

}  // namespace host
