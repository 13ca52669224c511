/*
 * Stages, checks and declares first-month wages that are split by insurance type. Saving and
 * updating rebuild the person from the store and the first-month book through FirstMonthPerson and
 * take only wages from the caller; the result lives in the store's staged list, which the query,
 * count and delete operations also use. CheckBeforeSubmit and SubmitDeclaration work on the list
 * the caller passes, not on the staged one, and submitting does not run the check itself. Where an
 * operation goes through Asked, a false answer ends it before staged data changes.
 */
#include "host/scripted/scripted_first_month_type_wages.h"

#include <algorithm>
#include <set>

#include "host/scripted/scripted_first_month_wages.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_person_ids.h"
#include "host/scripted/wage_type_items.h"
#include "host/scripted/wage_workbook.h"

namespace host {

namespace {

// A negative oldWage means the type has no first-month wage. Zero passes here, but
// FirstMonthWageRefusal then refuses any wage entered against it, since none is both above 0 and
// below 0.
bool Declarable(const WageTypeEntry& entry) { return entry.insured == 1 && entry.oldWage >= 0; }

// Returns the first refusal found among the entries, or "" when the person can be declared. Types
// left blank are allowed as long as one declarable type has a wage: wages -1 and 3000 against
// first-month wages of 5000 pass, while -1 and -1 give the empty-wage text.
std::string TypePersonRefusal(const WageTypePerson& person) {
  bool any = false;
  for (const WageTypeEntry& entry : person.entries) {
    if (!Declarable(entry) || entry.wage < 0) continue;
    any = true;
    if (std::string refusal = FirstMonthWageRefusal(entry.wage, entry.oldWage); !refusal.empty()) return refusal;
  }
  return any ? "" : "新缴费工资不能为空";
}

}  // namespace

ScriptedFirstMonthTypeWages::ScriptedFirstMonthTypeWages(std::shared_ptr<CallJournal> journal,
                                                         std::shared_ptr<WageStore> store,
                                                         std::shared_ptr<FirstMonthBook> book)
    : ScriptedWageFamily("Injfgz_syfqe_axzIntf", kFirstMonthByType, std::move(journal), std::move(store)),
      book_(std::move(book)) {}

// Records the call before failing it. Callers without a return value drop the result, which leaves
// the message given to Fail as their only sign of failure.
bool ScriptedFirstMonthTypeWages::Unsupported(const char* operation) {
  Script().Record(operation, nlohmann::json::array());
  return Fail(std::string("Injfgz_syfqe_axzIntf.") + operation + " not supported");
}

// The pointer refers into the staged vector, so adding or erasing staged persons can invalidate
// it; use it at once. Returns nullptr when the person is not staged.
WageTypePerson* ScriptedFirstMonthTypeWages::FindStaged(const std::string& personId) {
  for (WageTypePerson& staged : Staged()) {
    if (staged.person.personId == personId) return &staged;
  }
  return nullptr;
}

// Fails for a person unknown to the store or without a first-month wage. The output may already be
// overwritten when this returns false, so use it only on success.
bool ScriptedFirstMonthTypeWages::FirstMonthPerson(const WageTypePerson& given, WageTypePerson& person) {
  const WageRow* insured = Store().FindPerson(given.person.personId);
  if (insured == nullptr) return Fail("未找到该职工的参保信息");
  person = book_->TypePersonOf(Store(), *insured);
  if (person.person.oldWage < 0) return Fail("该职工还未申报首月缴费工资");
  for (WageTypeEntry& entry : person.entries) {
    auto same = std::find_if(given.entries.begin(), given.entries.end(),
                             [&](const WageTypeEntry& typed) { return typed.typeCode == entry.typeCode; });
    // A wage entered for an uninsured type, or one without a first-month wage, is dropped
    // silently. A type missing from the given entries keeps the wage the book supplied.
    if (same != given.entries.end() && Declarable(entry)) entry.wage = same->wage;
  }
  return true;
}

void ScriptedFirstMonthTypeWages::NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) {
  items = rtl::MakeCom<WageTypePersonList>();
}

void ScriptedFirstMonthTypeWages::GetInsuranceTypeCodes(std::string& codes) {
  Script().Record("GetInsuranceTypeCodes", nlohmann::json::array());
  codes.clear();
  // The separator goes in front of each code but the first, so "A" and "B" give "A;B" with no
  // trailing semicolon.
  for (const std::string& code : Store().TypeCodes()) codes += (codes.empty() ? "" : ";") + code;
}

bool ScriptedFirstMonthTypeWages::QueryStagedTypeRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_rykzItems>& rows,
                                                      IProgressView*) {
  const WageFilter filter = FilterOf(condition);
  auto page = rtl::MakeCom<WageTypePersonList>();
  // Both pointers share one list: the caller gets an empty list if the query is refused, and the
  // items added below reach it otherwise.
  rows = page;
  if (!Asked("QueryStagedTypeRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId})) return false;
  std::vector<WageTypePerson> matching;
  for (const WageTypePerson& staged : Staged()) {
    if (RowMatches(staged.person, filter)) matching.push_back(staged);
  }
  // Paging comes after filtering, so a page is filled with matching persons rather than cut from
  // the whole staged list.
  for (const WageTypePerson& person : PageSlice(std::move(matching), filter.pageNo, filter.pageSize)) {
    page->Add(rtl::MakeCom<WageTypePersonItem>(person).Get());
  }
  return true;
}

// Returns -1 when the call is refused, to keep that apart from 0 matches. It applies the same
// RowMatches test as QueryStagedTypeRows but ignores the page, so it counts across all pages.
int32_t ScriptedFirstMonthTypeWages::CountStagedTypeRows(Injfgz_qc* condition) {
  const WageFilter filter = FilterOf(condition);
  if (!Asked("CountStagedTypeRows", {filter.personId, filter.groupId})) return -1;
  return static_cast<int32_t>(std::count_if(Staged().begin(), Staged().end(), [&](const WageTypePerson& staged) {
    return RowMatches(staged.person, filter);
  }));
}

// Does not test for a first-month wage; a person without one is refused only when saved, by
// FirstMonthPerson.
void ScriptedFirstMonthTypeWages::QueryTypePersons(rtl::ComPtr<Injfgz_rykzItems>& persons, Injfgz_qc* condition,
                                                   IProgressView*) {
  const WageFilter filter = FilterOf(condition);
  Script().Record("QueryTypePersons", {filter.pageNo, filter.pageSize, filter.typeFlag});
  auto found = rtl::MakeCom<WageTypePersonList>();
  for (const WageRow& insured : PageOf(Store().Persons(), filter)) {
    found->Add(rtl::MakeCom<WageTypePersonItem>(book_->TypePersonOf(Store(), insured)).Get());
  }
  persons = found;
}

// The item passed in supplies only the person id and is replaced by a fresh form. It stays as it
// was when it cannot be read or the store does not know the person.
void ScriptedFirstMonthTypeWages::NewTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) {
  WageTypePerson given;
  if (!TypePersonOf(person.Get(), given)) return;
  Script().Record("NewTypePerson", {given.person.personId});
  if (const WageRow* insured = Store().FindPerson(given.person.personId)) {
    person = rtl::MakeCom<WageTypePersonItem>(book_->TypePersonOf(Store(), *insured));
  }
}

bool ScriptedFirstMonthTypeWages::SaveSingleTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given, staged;
  if (!TypePersonOf(person, given)) return Fail("没有要保存的数据");
  if (!Asked("SaveSingleTypeRow", {given.person.personId})) return false;
  if (!FirstMonthPerson(given, staged)) return false;
  if (WageTypePerson* kept = FindStaged(staged.person.personId)) {
    // The replacement was built from the book, so it must take over the staged row's id before
    // overwriting it; otherwise saving a person again would change the id of the row.
    staged.person.rowId = kept->person.rowId;
    *kept = staged;
  } else {
    Store().StageTypes(Kind(), staged);
  }
  return true;
}

bool ScriptedFirstMonthTypeWages::UpdateStagedTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given, updated;
  if (!TypePersonOf(person, given)) return Fail("没有要保存的数据");
  if (!Asked("UpdateStagedTypeRow", {given.person.personId})) return false;
  WageTypePerson* kept = FindStaged(given.person.personId);
  if (kept == nullptr) return Fail("待申报数据已不存在，请重新查询");
  if (!FirstMonthPerson(given, updated)) return false;
  // Only the entries change; the staged person's own fields stay. Because the new entries start
  // from the book, a type the caller left out returns to the book's wage, not to the one staged
  // before.
  kept->entries = updated.entries;
  return true;
}

bool ScriptedFirstMonthTypeWages::DeleteStagedTypeRows(Injfgz_rykzItems* persons, IProgressView*) {
  const std::vector<WageTypePerson> given = TypePersonsOf(persons);
  // The explicit array makes the id list a single argument; with nlohmann::json, braces around one
  // value can be taken as that value itself.
  if (!Asked("DeleteStagedTypeRows", nlohmann::json::array({PersonIds(given)}))) return false;
  std::set<std::string> removed;
  for (const WageTypePerson& person : given) removed.insert(person.person.personId);
  // Matches by person id. Ids that are not staged are passed over, and the call still succeeds.
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return removed.contains(staged.person.personId); });
  return true;
}

bool ScriptedFirstMonthTypeWages::CheckBeforeSubmit(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                    IProgressView*) {
  const std::vector<WageTypePerson> given = TypePersonsOf(persons);
  // Set before the first return so that the caller gets a list, even if empty, on every path.
  errorRows = rtl::MakeCom<WageRowList>();
  if (!Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageRow> refused;
  for (const WageTypePerson& person : given) {
    // The reason goes on a copy of the person's row. Each refused person yields one row carrying
    // the first refusal, even if several types are wrong.
    WageRow row = person.person;
    row.errorReason = TypePersonRefusal(person);
    if (!row.errorReason.empty()) refused.push_back(row);
  }
  if (refused.empty()) return true;
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return Fail("存在不符合申报条件的数据");
}

void ScriptedFirstMonthTypeWages::SubmitDeclaration(Injfgz_rykzItems* persons, int32_t& total, int32_t& accepted,
                                                    IProgressView*) {
  const std::vector<WageTypePerson> given = TypePersonsOf(persons);
  // Both counts are set before the call can be refused, so a refusal reads as 0 accepted out of
  // the total.
  total = static_cast<int32_t>(given.size());
  accepted = 0;
  if (!Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(given)}))) return;
  // The count is used to index the given list, so it must not exceed total. With 3 persons and a
  // count of 2, the first two are declared and leave the staged list, while the third stays and
  // the call ends in Fail.
  accepted = Store().NextAcceptedCount(total);
  std::vector<WageRow> declared;
  std::set<std::string> taken;
  for (int32_t index = 0; index < accepted; ++index) {
    const WageTypePerson& person = given[static_cast<size_t>(index)];
    taken.insert(person.person.personId);
    for (const WageTypeEntry& entry : person.entries) {
      if (!Declarable(entry) || entry.wage < 0) continue;
      // One row is declared per type with a wage, so a person with two such types adds two rows
      // and the record can hold more rows than accepted.
      WageRow row = person.person;
      row.newWage = entry.wage;
      declared.push_back(row);
    }
  }
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return taken.contains(staged.person.personId); });
  if (accepted > 0) Store().AddRecord(kFirstMonthDeclareType, 1, declared);
  if (accepted < total) Fail("首月缴费工资低于当地缴费基数下限");
}

bool ScriptedFirstMonthTypeWages::ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView*) {
  const std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!Asked("ExportTypeRows", {file, PersonIds(given)})) return false;
  std::vector<WageRow> rows;
  // The sheet gets one row per person; the wages of the separate types are not passed on.
  for (const WageTypePerson& person : given) rows.push_back(person.person);
  std::string error;
  // Fail runs only when writing fails, because || stops at the first true value.
  return WriteWageWorkbook(file, rows, error) || Fail(error);
}

void ScriptedFirstMonthTypeWages::AddEmptyWageTypePersons(IProgressView*) { Unsupported("AddEmptyWageTypePersons"); }
bool ScriptedFirstMonthTypeWages::BatchAddTypePersons(Injfgz_qc*, IProgressView*) {
  return Unsupported("BatchAddTypePersons");
}
void ScriptedFirstMonthTypeWages::GetCurrentTypePerson(rtl::ComPtr<Injfgz_rykzItem>&) {
  Unsupported("GetCurrentTypePerson");
}
void ScriptedFirstMonthTypeWages::ApplyTypeCellChange(rtl::ComPtr<Injfgz_rykzItem>&, Injfgz_xzsxnyItem*) {
  Unsupported("ApplyTypeCellChange");
}
bool ScriptedFirstMonthTypeWages::CheckTypeWage(Injfgz_rykzItem*, Injfgz_xzsxnyItem*) {
  return Unsupported("CheckTypeWage");
}
bool ScriptedFirstMonthTypeWages::ValidateTypePerson(Injfgz_rykzItem*) { return Unsupported("ValidateTypePerson"); }
void ScriptedFirstMonthTypeWages::PrepareTypeEntry(const std::string&, Injfgz_xzsxnyItem*) {
  Unsupported("PrepareTypeEntry");
}
void ScriptedFirstMonthTypeWages::UpdateTypeEntry(const std::string&, Injfgz_xzsxnyItem*) {
  Unsupported("UpdateTypeEntry");
}
void ScriptedFirstMonthTypeWages::RecalcTypeEntry(Injfgz_rykzItem*, Injfgz_xzsxnyItem*, bool) {
  Unsupported("RecalcTypeEntry");
}
bool ScriptedFirstMonthTypeWages::FilterNewHires(rtl::ComPtr<Injfgz_rykzItems>&, std::string& information,
                                                 IProgressView*) {
  // Cleared so that the caller does not read text from an earlier call as the answer to this one.
  information.clear();
  return Unsupported("FilterNewHires");
}
void ScriptedFirstMonthTypeWages::ApplyTypeBatchModify(IWageBatchParams*, rtl::ComPtr<Injfgz_rykzItems>&,
                                                       IProgressView*) {
  Unsupported("ApplyTypeBatchModify");
}
bool ScriptedFirstMonthTypeWages::SaveBatchModifiedTypeRows(Injfgz_rykzItems*, IProgressView*) {
  return Unsupported("SaveBatchModifiedTypeRows");
}
bool ScriptedFirstMonthTypeWages::CheckSubmitRules(Injfgz_rykzItems*, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                   IProgressView*) {
  // Hands back an empty list along with the failure, so errorRows never keeps rows from an earlier
  // check.
  errorRows = rtl::MakeCom<WageRowList>();
  return Unsupported("CheckSubmitRules");
}

void ScriptedFirstMonthTypeWages::GetImportTemplatePath(std::string& file) {
  Script().Record("GetImportTemplatePath", nlohmann::json::array());
  file = Store().ImportTemplate(kNewHireByPerson);
}

}  // namespace host
