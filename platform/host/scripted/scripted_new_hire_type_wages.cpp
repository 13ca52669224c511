#include "host/scripted/scripted_new_hire_type_wages.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/scripted/wage_items.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_type_items.h"
#include "rtl/strings.h"

namespace host {

namespace {

nlohmann::json PersonIds(const std::vector<WageTypePerson>& persons) {
  nlohmann::json ids = nlohmann::json::array();
  for (const WageTypePerson& person : persons) ids.push_back(person.person.personId);
  return ids;
}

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
    if (entry.insured == 1 && entry.wage >= 0) declared.push_back(&entry);
  }
  return declared;
}

// Why the person cannot be declared; "" when it can.
std::string PersonRefusal(const WageTypePerson& person) {
  std::vector<const WageTypeEntry*> declared = DeclaredEntries(person);
  if (declared.empty()) return "新缴费工资不能为空";
  for (const WageTypeEntry* entry : declared) {
    if (entry->wage <= 0) return "新缴费工资须大于0";
    if (!IsMonthText(entry->monthFrom)) return "生效年月起不能为空或格式不正确";
    if (!entry->monthTo.empty() && (!IsMonthText(entry->monthTo) || entry->monthTo < entry->monthFrom)) {
      return "生效年月止不能早于生效年月起";
    }
  }
  return "";
}

// The refused persons as the by-person error rows the error-record dialog lists.
bool RefusedRows(std::vector<WageRow>& refused, const std::vector<WageTypePerson>& persons) {
  for (const WageTypePerson& person : persons) {
    WageRow row = person.person;
    row.errorReason = PersonRefusal(person);
    if (!row.errorReason.empty()) refused.push_back(row);
  }
  return refused.empty();
}

}  // namespace

WageTypePerson* ScriptedNewHireTypeWages::FindStaged(const std::string& personId) {
  auto found = std::find_if(Staged().begin(), Staged().end(),
                            [&](const WageTypePerson& staged) { return staged.person.personId == personId; });
  return found != Staged().end() ? &*found : nullptr;
}

void ScriptedNewHireTypeWages::NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) {
  items = rtl::MakeCom<WageTypePersonList>();
}

void ScriptedNewHireTypeWages::GetInsuranceTypeCodes(std::string& codes) {
  Script().Record("GetInsuranceTypeCodes", nlohmann::json::array());
  codes.clear();
  for (const std::string& code : Store().TypeCodes()) codes += (codes.empty() ? "" : ";") + code;
}

bool ScriptedNewHireTypeWages::ShowsFeeAmounts() { return Store().ShowsFeeAmounts(); }

bool ScriptedNewHireTypeWages::QueryStagedTypeRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_rykzItems>& rows,
                                                   IProgressView*) {
  WageFilter filter = FilterOf(condition);
  bool asked = Asked("QueryStagedTypeRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId});
  rows = rtl::MakeCom<WageTypePersonList>(asked ? TypePage(Staged(), filter) : std::vector<WageTypePerson>());
  return asked;
}

int32_t ScriptedNewHireTypeWages::CountStagedTypeRows(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  if (!Asked("CountStagedTypeRows", {filter.personId, filter.groupId})) return -1;
  filter.pageNo = filter.pageSize = -1;
  return static_cast<int32_t>(TypePage(Staged(), filter).size());
}

void ScriptedNewHireTypeWages::QueryTypePersons(rtl::ComPtr<Injfgz_rykzItems>& persons, Injfgz_qc* condition,
                                                IProgressView*) {
  WageFilter filter = FilterOf(condition);
  Script().Record("QueryTypePersons", {filter.pageNo, filter.pageSize, filter.stopped, filter.typeFlag});
  auto list = rtl::MakeCom<WageTypePersonList>();
  for (const WageRow& person : PageOf(Store().Persons(), filter)) {
    list->Add(rtl::MakeCom<WageTypePersonItem>(Store().TypePersonOf(person)).Get());
  }
  persons = list;
}

void ScriptedNewHireTypeWages::NewTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) {
  WageTypePerson given;
  if (!TypePersonOf(person.Get(), given)) return;
  Script().Record("NewTypePerson", {given.person.personId});
  if (const WageRow* insured = Store().FindPerson(given.person.personId)) {
    person = rtl::MakeCom<WageTypePersonItem>(Store().TypePersonOf(*insured));
  }
}

bool ScriptedNewHireTypeWages::SaveSingleTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return Fail("没有要保存的数据");
  if (!Asked("SaveSingleTypeRow", {given.person.personId})) return false;
  const WageRow* insured = Store().FindPerson(given.person.personId);
  if (insured == nullptr) return Fail("未找到该职工的参保信息");
  given.person = *insured;
  if (WageTypePerson* staged = FindStaged(given.person.personId)) {
    given.person.rowId = staged->person.rowId;
    *staged = given;
  } else {
    Store().StageTypes(Kind(), given);
  }
  return true;
}

bool ScriptedNewHireTypeWages::UpdateRows(const std::vector<WageTypePerson>& persons) {
  for (const WageTypePerson& person : persons) {
    WageTypePerson* staged = FindStaged(person.person.personId);
    if (staged == nullptr) return Fail("待申报数据已不存在，请重新查询");
    staged->entries = person.entries;
  }
  return true;
}

bool ScriptedNewHireTypeWages::UpdateStagedTypeRow(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return Fail("没有要保存的数据");
  if (!Asked("UpdateStagedTypeRow", {given.person.personId})) return false;
  return UpdateRows({given});
}

bool ScriptedNewHireTypeWages::DeleteStagedTypeRows(Injfgz_rykzItems* persons, IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!Asked("DeleteStagedTypeRows", nlohmann::json::array({PersonIds(given)}))) return false;
  std::set<std::string> ids;
  for (const WageTypePerson& person : given) ids.insert(person.person.personId);
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return ids.count(staged.person.personId) != 0; });
  return true;
}

void ScriptedNewHireTypeWages::AddEmptyWageTypePersons(IProgressView*) {
  if (!Asked("AddEmptyWageTypePersons", nlohmann::json::array())) return;
  for (const WageRow& person : Store().Persons()) {
    if (person.oldWage == kNoAmount && !IsStaged(person.personId)) Store().StageTypes(Kind(), Store().TypePersonOf(person));
  }
}

bool ScriptedNewHireTypeWages::BatchAddTypePersons(Injfgz_qc* condition, IProgressView*) {
  WageFilter filter = FilterOf(condition);
  if (!Asked("BatchAddTypePersons", {filter.dwbh, filter.groupId, filter.stopped, filter.noWage, filter.monthFrom})) {
    return false;
  }
  // As the by-person kind: the condition's first month goes into the new rows; group -1 is every group.
  std::string monthFrom = std::exchange(filter.monthFrom, "");
  if (filter.groupId == "-1") filter.groupId.clear();
  filter.pageNo = filter.pageSize = -1;
  for (const WageRow& person : PageOf(Store().Persons(), filter)) {
    if (IsStaged(person.personId)) continue;
    WageTypePerson typed = Store().TypePersonOf(person);
    for (WageTypeEntry& entry : typed.entries) {
      if (entry.insured == 1) entry.monthFrom = monthFrom;
    }
    Store().StageTypes(Kind(), typed);
  }
  return true;
}

void ScriptedNewHireTypeWages::GetCurrentTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) {
  WageTypePerson given;
  if (!TypePersonOf(person.Get(), given)) return;
  Script().Record("GetCurrentTypePerson", {given.person.personId});
  if (const WageTypePerson* staged = FindStaged(given.person.personId)) {
    person = rtl::MakeCom<WageTypePersonItem>(*staged);
  }
}

void ScriptedNewHireTypeWages::ApplyTypeCellChange(rtl::ComPtr<Injfgz_rykzItem>& person, Injfgz_xzsxnyItem* entry) {
  WageTypePerson given;
  WageTypeEntry changed;
  if (!TypePersonOf(person.Get(), given) || !TypeEntryOf(entry, changed)) return;
  Script().Record("ApplyTypeCellChange", {given.person.personId, changed.typeCode});
  for (WageTypeEntry& kept : given.entries) {
    if (kept.typeCode == changed.typeCode) kept = changed;
  }
  person = rtl::MakeCom<WageTypePersonItem>(given);
}

bool ScriptedNewHireTypeWages::CheckTypeWage(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry) {
  WageTypePerson given;
  WageTypeEntry checked;
  if (!TypePersonOf(person, given) || !TypeEntryOf(entry, checked)) return Fail("没有要检查的数据");
  if (!Asked("CheckTypeWage", {given.person.personId, checked.typeCode})) return false;
  return checked.wage > 0 || Fail("新缴费工资须大于0");
}

bool ScriptedNewHireTypeWages::ValidateTypePerson(Injfgz_rykzItem* person) {
  WageTypePerson given;
  if (!TypePersonOf(person, given)) return Fail("没有要保存的数据");
  if (!Asked("ValidateTypePerson", {given.person.personId})) return false;
  std::string refusal = PersonRefusal(given);
  return refusal.empty() || Fail(refusal);
}

void ScriptedNewHireTypeWages::PrepareTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) {
  WageTypeEntry given;
  TypeEntryOf(entry, given);
  Script().Record("PrepareTypeEntry", {personId, given.typeCode});
}

void ScriptedNewHireTypeWages::UpdateTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) {
  WageTypeEntry given;
  TypeEntryOf(entry, given);
  Script().Record("UpdateTypeEntry", {personId, given.typeCode});
}

// A month change may leave a fee pick that the type no longer offers: it is dropped.
void ScriptedNewHireTypeWages::RecalcTypeEntry(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry, bool fees) {
  WageTypePerson given;
  WageTypeEntry changed;
  if (!TypePersonOf(person, given) || !TypeEntryOf(entry, changed)) return;
  Script().Record("RecalcTypeEntry", {given.person.personId, changed.typeCode, fees});
  if (!fees) return;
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

bool ScriptedNewHireTypeWages::FilterNewHires(rtl::ComPtr<Injfgz_rykzItems>& persons, std::string& information,
                                              IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons.Get());
  if (!Asked("FilterNewHires", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageTypePerson> newHires;
  for (const WageTypePerson& person : given) {
    const WageRow* insured = Store().FindPerson(person.person.personId);
    if (insured != nullptr && insured->oldWage == kNoAmount) newHires.push_back(person);
  }
  information = std::to_string(given.size() - newHires.size());
  persons = rtl::MakeCom<WageTypePersonList>(newHires);
  return true;
}

void ScriptedNewHireTypeWages::ApplyTypeBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_rykzItems>& persons,
                                                    IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons.Get());
  std::string monthFrom, monthTo;
  int32_t kind = params != nullptr ? params->GetChangeKind() : 0;
  double value = params != nullptr ? params->GetChangeValue() : kNoAmount;
  if (params != nullptr) {
    params->GetMonthFrom(monthFrom);
    params->GetMonthTo(monthTo);
  }
  Script().Record("ApplyTypeBatchModify", {kind, monthFrom, monthTo, PersonIds(given)});
  for (WageTypePerson& person : given) {
    for (WageTypeEntry& entry : person.entries) {
      if (entry.insured != 1) continue;
      // Kind 0: a percentage of the entry's wage (its new one, else its former one); kind 1: a fixed amount.
      const double base = entry.wage >= 0 ? entry.wage : entry.oldWage;
      if (kind == 0 && value >= 0 && base >= 0) entry.wage = std::round(base * value) / 100;
      if (kind == 1 && value >= 0) entry.wage = value;
      if (!monthFrom.empty()) entry.monthFrom = monthFrom;
      if (!monthTo.empty()) entry.monthTo = monthTo;
    }
  }
  persons = rtl::MakeCom<WageTypePersonList>(given);
}

bool ScriptedNewHireTypeWages::SaveBatchModifiedTypeRows(Injfgz_rykzItems* persons, IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  if (!Asked("SaveBatchModifiedTypeRows", nlohmann::json::array({PersonIds(given)}))) return false;
  return UpdateRows(given);
}

bool ScriptedNewHireTypeWages::CheckBeforeSubmit(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                 IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  errorRows = rtl::MakeCom<WageRowList>();
  if (!Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(given)}))) return false;
  std::vector<WageRow> refused;
  if (RefusedRows(refused, given)) return true;
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return Fail("存在不符合申报条件的数据");
}

bool ScriptedNewHireTypeWages::CheckSubmitRules(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                IProgressView*) {
  errorRows = rtl::MakeCom<WageRowList>();
  return Asked("CheckSubmitRules", nlohmann::json::array({PersonIds(TypePersonsOf(persons))}));
}

void ScriptedNewHireTypeWages::SubmitDeclaration(Injfgz_rykzItems* persons, int32_t& total, int32_t& accepted,
                                                 IProgressView*) {
  std::vector<WageTypePerson> given = TypePersonsOf(persons);
  total = static_cast<int32_t>(given.size());
  accepted = 0;
  if (!Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(given)}))) return;
  accepted = Store().NextAcceptedCount(total);
  std::vector<WageRow> rows;
  std::vector<WageDetail> types;
  std::set<std::string> taken;
  for (int32_t i = 0; i < accepted; ++i) {
    const WageTypePerson& person = given[static_cast<size_t>(i)];
    taken.insert(person.person.personId);
    rows.push_back(person.person);
    for (const WageTypeEntry* entry : DeclaredEntries(person)) {
      WageDetail detail{person.person, "", "", entry->typeCode, kNoAmount, kNoAmount};
      detail.row.newWage = entry->wage;
      detail.row.monthFrom = entry->monthFrom;
      detail.row.monthTo = entry->monthTo;
      types.push_back(detail);
    }
  }
  std::erase_if(Staged(), [&](const WageTypePerson& staged) { return taken.count(staged.person.personId) != 0; });
  if (accepted > 0) {
    Store().AddRecord(kNewHireDeclareType, 1, rows);
    Store().Records().front().types = types;
  }
  if (accepted < total) Fail("缴费工资低于当地缴费基数下限");
}

}  // namespace host
