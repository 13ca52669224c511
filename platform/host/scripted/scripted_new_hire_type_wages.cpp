/*
 * Plays the wage declaration in which a person has one entry per insurance type, for three
 * interfaces that share one template. Persons are staged singly, in a batch or from a file, then
 * queried, edited and checked, and a submission turns the accepted ones into a record and removes
 * them from the staged rows. The store holds the insured persons, staged rows and records; persons
 * handed to a caller are copies, so edits reach the store through a save or update call. Where an
 * operation consults Asked, a false answer ends it before the store is changed.
 */
#include "host/scripted/scripted_new_hire_type_wages.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/njfgz_annual_intf.h"
#include "host/scripted/type_wage_files.h"
#include "host/scripted/wage_batch_change.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_person_ids.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_type_items.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/strings.h"

namespace host {

namespace {

// Filters on the person's own row and not on the entries. The page is cut after filtering, so page
// numbers count matching persons.
std::vector<WageTypePerson> TypePage(const std::vector<WageTypePerson>& persons, const WageFilter& filter) {
  std::vector<WageTypePerson> matching;
  for (const WageTypePerson& person : persons) {
    if (RowMatches(person.person, filter)) matching.push_back(person);
  }
  return PageSlice(std::move(matching), filter.pageNo, filter.pageSize);
}

// The entries a declaration of the person takes: insured, with a wage.
std::vector<const WageTypeEntry*> DeclaredEntries(const WageTypePerson& person) {
  std::vector<const WageTypeEntry*> declared;
  for (const WageTypeEntry& entry : person.entries) {
    // Zero is let through on purpose, so that PersonRefusal can refuse it with its own message. Of
    // insured entries with the wages 5000, 0 and -1, the first two are taken.
    if (entry.insured == 1 && entry.wage >= 0) declared.push_back(&entry);
  }
  return declared;
}

}  // namespace

// Gives the first reason that stops the person from being declared, or an empty text when there is
// none. ValidateTypePerson and CheckBeforeSubmit both use it, so a single person and a whole list
// are held to the same rules.
template <class I>
std::string ScriptedTypeWages<I>::PersonRefusal(const WageTypePerson& person) const {
  std::vector<const WageTypeEntry*> declared = DeclaredEntries(person);
  if (declared.empty()) return "新缴费工资不能为空";
  for (const WageTypeEntry* entry : declared) {
    // DeclaredEntries has already dropped negative wages, so this catches a wage of exactly zero.
    if (entry->wage <= 0) return "新缴费工资须大于0";
    if (!withMonths_) continue;
    if (!IsMonthText(entry->monthFrom)) return "生效年月起不能为空或格式不正确";
    // An empty last month is accepted, and so is one equal to the first month. The months are
    // compared as text, which relies on IsMonthText admitting a form that sorts by date.
    if (!entry->monthTo.empty() && (!IsMonthText(entry->monthTo) || entry->monthTo < entry->monthFrom)) {
      return "生效年月止不能早于生效年月起";
    }
  }
  return "";
}

// Returns a pointer into the staged rows, or null. Writing through it changes the store directly;
// it must not be kept across a call that stages or removes rows.
template <class I>
WageTypePerson* ScriptedTypeWages<I>::FindStaged(const std::string& personId) {
  auto found = std::find_if(Staged().begin(), Staged().end(),
                            [&](const WageTypePerson& staged) { return staged.person.personId == personId; });
  return found != Staged().end() ? &*found : nullptr;
}

template <class I>
void ScriptedTypeWages<I>::NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) {
  items = rtl::MakeCom<WageTypePersonList>();
}

template <class I>
void ScriptedTypeWages<I>::GetInsuranceTypeCodes(std::string& codes) {
  this->Script().Record("GetInsuranceTypeCodes", nlohmann::json::array());
  codes.clear();
  // The separator goes in front of every code but the first, so A, B and C give "A;B;C" and an
  // empty store gives an empty text.
  for (const std::string& code : this->Store().TypeCodes()) codes += (codes.empty() ? "" : ";") + code;
}

template <class I>
bool ScriptedTypeWages<I>::ShowsFeeAmounts() { return this->Store().ShowsFeeAmounts(); }

template <class I>
bool ScriptedTypeWages<I>::QueryStagedTypeRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_rykzItems>& rows,
                                                   IProgressView*) {
  WageFilter filter = FilterOf(condition);
  bool asked = this->Asked("QueryStagedTypeRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId});
  // A refused query still hands back a list, an empty one, so the caller has no null to deal with.
  rows = rtl::MakeCom<WageTypePersonList>(asked ? TypePage(Staged(), filter) : std::vector<WageTypePerson>());
  return asked;
}

template <class I>
int32_t ScriptedTypeWages<I>::CountStagedTypeRows(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  // -1 tells a refused count from a count of zero.
  if (!this->Asked("CountStagedTypeRows", {filter.personId, filter.groupId})) return -1;
  // The paging of the condition is switched off, so the total covers all matching rows and not one
  // page of them.
  filter.pageNo = filter.pageSize = -1;
  return static_cast<int32_t>(TypePage(Staged(), filter).size());
}

// Lists insured persons from the store, not staged rows, and turns each into a typed person
// through TypePersonFor. It is recorded without asking, so it has no way to fail.
template <class I>
void ScriptedTypeWages<I>::QueryTypePersons(rtl::ComPtr<Injfgz_rykzItems>& persons, Injfgz_qc* condition,
                                                IProgressView*) {
  WageFilter filter = FilterOf(condition);
  this->Script().Record("QueryTypePersons",
                        {filter.pageNo, filter.pageSize, filter.stopped, filter.typeFlag, filter.name, filter.idNumber});
  auto list = rtl::MakeCom<WageTypePersonList>();
  for (const WageRow& person : PageOf(this->Store().Persons(), filter)) {
    list->Add(rtl::MakeCom<WageTypePersonItem>(TypePersonFor(person)).Get());
  }
  persons = list;
}

// The person goes in carrying an id and comes back as a fresh item built from the insured data.
// With an unknown id the caller's item stays as it is.
template <class I>
void ScriptedTypeWages<I>::NewTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) {
  WageTypePerson given;
  if (!TypePersonOf(person.Get(), given)) return;
  this->Script().Record("NewTypePerson", {given.person.personId});
  if (const WageRow* insured = this->Store().FindPerson(given.person.personId)) {
    person = rtl::MakeCom<WageTypePersonItem>(TypePersonFor(*insured));
  }
}

template <class I>
bool ScriptedTypeWages<I>::SaveSingleTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return this->Fail("没有要保存的数据");
  if (!this->Asked("SaveSingleTypeRow", {given.person.personId})) return false;
  const WageRow* insured = this->Store().FindPerson(given.person.personId);
  if (insured == nullptr) return this->Fail("未找到该职工的参保信息");
  // Only the entries are taken from the caller; the person's own data comes from the insured row,
  // so stale or edited fields in the given item do not get staged.
  given.person = *insured;
  if (WageTypePerson* staged = FindStaged(given.person.personId)) {
    // An already staged person is overwritten in place and keeps its row id, so saving twice
    // leaves one row with the same identity.
    given.person.rowId = staged->person.rowId;
    *staged = given;
  } else {
    this->Store().StageTypes(this->Kind(), given);
  }
  return true;
}

// Replaces the entries of staged persons and leaves their own data and row ids alone. It stops at
// the first person who is no longer staged; those earlier in the list have their new entries by
// then.
template <class I>
bool ScriptedTypeWages<I>::UpdateRows(const std::vector<WageTypePerson>& persons) {
  for (const WageTypePerson& person : persons) {
    WageTypePerson* staged = FindStaged(person.person.personId);
    if (staged == nullptr) return this->Fail("待申报数据已不存在，请重新查询");
    staged->entries = person.entries;
  }
  return true;
}

template <class I>
bool ScriptedTypeWages<I>::UpdateStagedTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return this->Fail("没有要保存的数据");
  if (!this->Asked("UpdateStagedTypeRow", {given.person.personId})) return false;
  return UpdateRows({given});
}

template <class I>
bool ScriptedTypeWages<I>::DeleteStagedTypeRows(Injfgz_rykzItems* persons, IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!this->Asked("DeleteStagedTypeRows", nlohmann::json::array({PersonIds(given)}))) return false;
  // The ids are gathered first so that the staged rows are walked once. Ids that are not staged
  // are ignored and the call still succeeds.
  std::set<std::string> ids;
  for (const WageTypePerson& person : given) ids.insert(person.person.personId);
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return ids.count(staged.person.personId) != 0; });
  return true;
}

template <class I>
void ScriptedTypeWages<I>::AddEmptyWageTypePersons(IProgressView*) {
  if (!this->Asked("AddEmptyWageTypePersons", nlohmann::json::array())) return;
  for (const WageRow& person : this->Store().Persons()) {
    // "Empty" means no old wage in the insured data. Persons already staged are skipped, which
    // keeps their edits and lets the call be repeated without doubling rows.
    if (person.oldWage == kNoAmount && !IsStaged(person.personId)) this->Store().StageTypes(this->Kind(), TypePersonFor(person));
  }
}

template <class I>
bool ScriptedTypeWages<I>::BatchAddTypePersons(Injfgz_qc* condition, IProgressView*) {
  WageFilter filter = FilterOf(condition);
  // Asked before the filter is altered below, so the journal shows the condition as given,
  // including a group of -1.
  if (!this->Asked("BatchAddTypePersons",
                   {filter.dwbh, filter.groupId, filter.stopped, filter.noWage, filter.noAnnualWage, filter.monthFrom})) {
    return false;
  }
  // As the by-person kind: the condition's first month goes into the new rows; group -1 is every group.
  std::string monthFrom = std::exchange(filter.monthFrom, "");
  if (filter.groupId == "-1") filter.groupId.clear();
  // The batch takes in all matching persons, whatever page the condition names.
  filter.pageNo = filter.pageSize = -1;
  for (const WageRow& person : PageOf(this->Store().Persons(), filter)) {
    // A staged person is left untouched, entries and months included; an import, by contrast,
    // replaces the row.
    if (IsStaged(person.personId)) continue;
    // The annual kinds' filter: persons without (1) or with (0) a wage of the year.
    if (filter.noAnnualWage == 1 && person.oldWage != kNoAmount) continue;
    // With an old wage of 5000, a flag of 1 skips the person and 0 keeps them; any other value
    // filters nobody.
    if (filter.noAnnualWage == 0 && person.oldWage == kNoAmount) continue;
    WageTypePerson typed = TypePersonFor(person);
    for (WageTypeEntry& entry : typed.entries) {
      // Entries that are not insured do not get the month, as they take no part in a declaration.
      if (entry.insured == 1) entry.monthFrom = monthFrom;
    }
    this->Store().StageTypes(this->Kind(), typed);
  }
  return true;
}

// Swaps the caller's item for a copy of the staged row with the same id. If the person is not
// staged, the item stays unchanged.
template <class I>
void ScriptedTypeWages<I>::GetCurrentTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) {
  WageTypePerson given;
  if (!TypePersonOf(person.Get(), given)) return;
  this->Script().Record("GetCurrentTypePerson", {given.person.personId});
  if (const WageTypePerson* staged = FindStaged(given.person.personId)) {
    person = rtl::MakeCom<WageTypePersonItem>(*staged);
  }
}

// Puts the changed entry into a copy of the person and returns that copy; the staged row changes
// only when the person is saved or updated. An entry whose type code the person does not have is
// not added.
template <class I>
void ScriptedTypeWages<I>::ApplyTypeCellChange(rtl::ComPtr<Injfgz_rykzItem>& person, Injfgz_xzsxnyItem* entry) {
  WageTypePerson given;
  WageTypeEntry changed;
  if (!TypePersonOf(person.Get(), given) || !TypeEntryOf(entry, changed)) return;
  this->Script().Record("ApplyTypeCellChange", {given.person.personId, changed.typeCode});
  for (WageTypeEntry& kept : given.entries) {
    if (kept.typeCode == changed.typeCode) kept = changed;
  }
  person = rtl::MakeCom<WageTypePersonItem>(given);
}

template <class I>
bool ScriptedTypeWages<I>::CheckTypeWage(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry) {
  WageTypePerson given;
  WageTypeEntry checked;
  if (!TypePersonOf(person, given) || !TypeEntryOf(entry, checked)) return this->Fail("没有要检查的数据");
  if (!this->Asked("CheckTypeWage", {given.person.personId, checked.typeCode})) return false;
  // Looks at the wage alone; months are left to ValidateTypePerson. A positive wage passes without
  // Fail being called, so the last error text stays.
  return checked.wage > 0 || this->Fail("新缴费工资须大于0");
}

template <class I>
bool ScriptedTypeWages<I>::ValidateTypePerson(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return this->Fail("没有要保存的数据");
  if (!this->Asked("ValidateTypePerson", {given.person.personId})) return false;
  std::string refusal = PersonRefusal(given);
  return refusal.empty() || this->Fail(refusal);
}

// Recorded without changing the entry. The result of TypeEntryOf is not tested, so the call shows
// up in the journal even if the entry could not be read.
template <class I>
void ScriptedTypeWages<I>::PrepareTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) {
  WageTypeEntry given;
  TypeEntryOf(entry, given);
  this->Script().Record("PrepareTypeEntry", {personId, given.typeCode});
}

template <class I>
void ScriptedTypeWages<I>::UpdateTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) {
  WageTypeEntry given;
  TypeEntryOf(entry, given);
  this->Script().Record("UpdateTypeEntry", {personId, given.typeCode});
}

// A month change may leave a fee pick that the type no longer offers: it is dropped.
template <class I>
void ScriptedTypeWages<I>::RecalcTypeEntry(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry, bool fees) {
  WageTypePerson given;
  WageTypeEntry changed;
  if (!TypePersonOf(person, given) || !TypeEntryOf(entry, changed)) return;
  this->Script().Record("RecalcTypeEntry", {given.person.personId, changed.typeCode, fees});
  // Without fees there is nothing to work out, and the call is just recorded.
  if (!fees) return;
  // Clears the pick unless its key is among the choices now offered: "B" is kept with A and B on
  // offer, and cleared with A and C. The loop needs no count, because GetChoice returns false past
  // the last choice. The pointer is passed by value but leads to the same option, so the change
  // reaches the entry.
  auto drop = [&](rtl::ComPtr<IWageFeeOption> option) {
    std::string selected, key, first, second;
    option->GetSelectedKey(selected);
    for (int32_t i = 0; option->GetChoice(i, key, first, second); ++i) {
      if (key == selected) return;
    }
    option->SetSelectedKey("");
  };
  rtl::ComPtr<IWageFeeOption> unit, personal;
  entry->GetUnitFeeOption(unit);
  entry->GetPersonalFeeOption(personal);
  drop(unit);
  drop(personal);
}

template <class I>
bool ScriptedTypeWages<I>::FilterNewHires(rtl::ComPtr<Injfgz_rykzItems>& persons, std::string& information,
                                              IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons.Get());
  if (!this->Asked("FilterNewHires", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageTypePerson> newHires;
  for (const WageTypePerson& person : given) {
    const WageRow* insured = this->Store().FindPerson(person.person.personId);
    // A new hire is a person the store knows as insured and without an old wage; unknown ids are
    // dropped too. The caller's version of the person is kept, with its entries.
    if (insured != nullptr && insured->oldWage == kNoAmount) newHires.push_back(person);
  }
  // The information is the number of persons dropped: 5 given and 3 kept make "2".
  information = std::to_string(given.size() - newHires.size());
  persons = rtl::MakeCom<WageTypePersonList>(newHires);
  return true;
}

// Changes copies and hands them back for the caller to look at. Nothing staged is altered until
// SaveBatchModifiedTypeRows is called with the result.
template <class I>
void ScriptedTypeWages<I>::ApplyTypeBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_rykzItems>& persons,
                                                    IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons.Get());
  const WageBatchChange change = WageBatchChange::From(params);
  this->Script().Record("ApplyTypeBatchModify", {change.kind, change.monthFrom, change.monthTo, PersonIds(given)});
  for (WageTypePerson& person : given) {
    for (WageTypeEntry& entry : person.entries) {
      // Entries that are not insured keep their wage and months.
      if (entry.insured != 1) continue;
      change.ApplyToWage(entry.wage, entry.oldWage);
      change.ApplyToMonths(entry.monthFrom, entry.monthTo);
    }
  }
  persons = rtl::MakeCom<WageTypePersonList>(given);
}

template <class I>
bool ScriptedTypeWages<I>::SaveBatchModifiedTypeRows(Injfgz_rykzItems* persons, IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!this->Asked("SaveBatchModifiedTypeRows", nlohmann::json::array({PersonIds(given)}))) return false;
  // Takes over the entries alone, so changes to a person's other fields are not saved here.
  return UpdateRows(given);
}

template <class I>
bool ScriptedTypeWages<I>::CheckBeforeSubmit(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                 IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  // Set before anything can end the call, so errorRows is a valid list on every return.
  errorRows = rtl::MakeCom<WageRowList>();
  if (!this->Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageRow> refused;
  for (const WageTypePerson& person : given) {
    WageRow row = person.person;
    // All persons are checked rather than stopping at the first bad one, and each refused row
    // carries the first reason found for that person.
    row.errorReason = PersonRefusal(person);
    if (!row.errorReason.empty()) refused.push_back(row);
  }
  if (refused.empty()) return true;
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return this->Fail("存在不符合申报条件的数据");
}

template <class I>
bool ScriptedTypeWages<I>::CheckSubmitRules(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                IProgressView*) {
  // No rules are applied here: the outcome is whatever Asked gives, and the list of error rows
  // stays empty even on a refusal.
  errorRows = rtl::MakeCom<WageRowList>();
  return this->Asked("CheckSubmitRules", nlohmann::json::array({PersonIds(TypePersonsOf(persons))}));
}

template <class I>
void ScriptedTypeWages<I>::SubmitDeclaration(Injfgz_rykzItems* persons, int32_t& total, int32_t& accepted,
                                                 IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  // The total is set even if the submission is then refused, which leaves accepted at 0.
  total = static_cast<int32_t>(given.size());
  accepted = 0;
  if (!this->Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(given)}))) return;
  // The store decides how many are accepted, and they are taken from the front of the list. With 5
  // given and 3 accepted, the first three go into the record and the last two stay staged. The
  // count must not exceed the total, because it bounds the index into given.
  accepted = this->Store().NextAcceptedCount(total);
  std::vector<WageRow> rows;
  std::vector<WageDetail> types;
  std::set<std::string> taken;
  for (int32_t i = 0; i < accepted; ++i) {
    const WageTypePerson& person = given[static_cast<size_t>(i)];
    taken.insert(person.person.personId);
    rows.push_back(person.person);
    for (const WageTypeEntry* entry : DeclaredEntries(person)) {
      // One detail per declared type: a copy of the person's row that carries the wage and months
      // of that entry.
      WageDetail detail{person.person, "", "", entry->typeCode, kNoAmount, kNoAmount};
      detail.row.newWage = entry->wage;
      detail.row.monthFrom = entry->monthFrom;
      detail.row.monthTo = entry->monthTo;
      types.push_back(detail);
    }
  }
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return taken.count(staged.person.personId) != 0; });
  // No record is made when nobody was accepted.
  if (accepted > 0) {
    this->Store().AddRecord(declareType_, 1, rows);
    // Relies on AddRecord putting the new record at the front; the details would otherwise be
    // attached to another one.
    this->Store().Records().front().types = types;
  }
  // The method returns nothing, so a partial acceptance shows in the two counts, and this sets the
  // error text to go with them.
  if (accepted < total) this->Fail("缴费工资低于当地缴费基数下限");
}

template <class I>
void ScriptedTypeWages<I>::GetTypeTemplatePath(std::string& file) {
  this->Script().Record("GetTypeTemplatePath", nlohmann::json::array());
  file = this->Store().ImportTemplate(this->Kind());
}

template <class I>
bool ScriptedTypeWages<I>::ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView*) {
  const std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!this->Asked("ExportTypeRows", nlohmann::json::array({file, PersonIds(given)}))) return false;
  std::string error;
  // A failed write puts the writer's own error text into Fail, so the caller can ask for the
  // cause.
  return WriteWageWorkbook(file, TypeWageExportRows(given), error) || this->Fail(error);
}

template <class I>
bool ScriptedTypeWages<I>::ExportInsuredPersons(const std::string& file, IProgressView*) {
  if (!this->Asked("ExportInsuredPersons", nlohmann::json::array({file}))) return false;
  std::string error;
  // Writes every insured person in the store, staged or not, whereas ExportTypeRows writes the
  // persons it is given.
  return WriteWageWorkbook(file, this->Store().Persons(), error) || this->Fail(error);
}

// All or nothing, as the by-person kinds: refused lines go to an error file and nothing is staged.
template <class I>
int32_t ScriptedTypeWages<I>::ImportTypeWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                                 int32_t& imported, IProgressView*, WageImportConfirm confirm,
                                                 void* data) {
  errorFile.clear();
  total = imported = 0;
  // -1 stands for a call that was refused or a file that could not be read. Refused lines are
  // reported differently: the total is returned, imported stays 0 and errorFile names the file
  // that lists them.
  if (!this->Asked("ImportTypeWageFile", nlohmann::json::array({file}))) return -1;
  TypeWageFileRead read;
  std::string error;
  if (!ReadTypeWageFile(file, this->Store(), [this](const WageRow& person) { return TypePersonFor(person); }, read,
                        error)) {
    this->Fail(error);
    return -1;
  }
  total = read.total;
  if (!read.refused.empty()) {
    errorFile = FreeErrorFileName(file);
    // The name is cleared if the error file could not be written, so the caller is not pointed to
    // a file that is not there.
    if (!WriteWageWorkbook(errorFile, read.refused, error)) errorFile.clear();
    return total;
  }
  // Wages outside the limits need a yes from the caller, and a missing callback counts as a no.
  // The result is then 0 with nothing staged, and the extra journal entry marks the reason.
  if (ImportChecksLimits() && read.outsideLimits && (confirm == nullptr || !confirm(data))) {
    this->Script().Record("ImportTypeWageFile.refused", nlohmann::json::array());
    return 0;
  }
  for (const WageTypePerson& person : read.accepted) {
    // An imported person replaces the row staged before. Should the accepted list hold a person
    // twice, the later one stays.
    std::erase_if(Staged(), [&](const WageTypePerson& kept) { return kept.person.personId == person.person.personId; });
    this->Store().StageTypes(this->Kind(), person);
  }
  imported = static_cast<int32_t>(read.accepted.size());
  return total;
}

// The template's bodies are in this source file, so other sources can link only against the
// interfaces instantiated here. A further interface needs its own line.
template class ScriptedTypeWages<Injfgz_rc_axzIntf>;
template class ScriptedTypeWages<Injfgz_nd_axzIntf>;
template class ScriptedTypeWages<Injfgztz_nd_axzIntf>;

}  // namespace host
