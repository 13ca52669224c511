/*
 * Serves annual wages per person from a store of insured persons and a list of staged rows.
 * Methods typically turn their interface arguments into WageFilter or WageRow values, pass the
 * call to Asked, and stop if it returns false. StageRow and UpdateRows are the shared write paths:
 * the first finds rows by person, the second by rowId. WageRefusal holds the limit rule for both
 * the single-row check and the check before submission. The adjustment service also remembers the
 * year it was last prepared for.
 */
#include "host/scripted/scripted_annual_wages.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/scripted/scenario_member.h"
#include "host/scripted/wage_batch_change.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_person_ids.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

class YearInfo : public rtl::InterfacedObject<IAdjustYearInfo> {
public:
  explicit YearInfo(std::string year) : year_(std::move(year)) {}
  void GetYear(std::string& year) override { year = year_; }

private:
  std::string year_;
};

class EffectivePeriods : public rtl::InterfacedObject<IWageEffectivePeriods> {
public:
  explicit EffectivePeriods(std::vector<AnnualWagePeriod> periods) : periods_(std::move(periods)) {}
  int32_t GetCount() override { return static_cast<int32_t>(periods_.size()); }
  bool GetItem(int32_t index, std::string& typeCode, std::string& monthFrom, std::string& monthTo) override {
    // For an index out of range the three output texts stay as the caller passed them.
    if (index < 0 || index >= GetCount()) return false;
    const AnnualWagePeriod& period = periods_[static_cast<size_t>(index)];
    typeCode = period.typeCode;
    monthFrom = period.monthFrom;
    monthTo = period.monthTo;
    return true;
  }

private:
  std::vector<AnnualWagePeriod> periods_;
};

}  // namespace

// Members that are absent leave the present settings alone, so Load can run over settings that
// already hold values.
void AnnualWageSettings::Load(const nlohmann::json& member, const std::string& memberPath) {
  if (auto limits = member.find("annualWageLimits"); limits != member.end()) {
    RequireObject(*limits, memberPath + ".annualWageLimits");
    // Once the limits object is present, both limits are replaced; one that it lacks goes back to
    // kNoAmount.
    lowerLimit = limits->contains("lower") ? RowNumber(*limits, "lower") : kNoAmount;
    upperLimit = limits->contains("upper") ? RowNumber(*limits, "upper") : kNoAmount;
  }
  if (auto years = member.find("effectivePeriods"); years != member.end()) {
    RequireObject(*years, memberPath + ".effectivePeriods");
    // The loaded years replace the earlier ones instead of merging with them. A year with an empty
    // list gets no entry, which GetTypeEffectivePeriods answers just like an unknown year.
    periods.clear();
    for (const auto& [year, rows] : years->items()) {
      RequireArrayOfObjects(rows, memberPath + ".effectivePeriods." + year);
      for (const auto& row : rows) {
        periods[year].push_back({rtl::JsonMemberText(row, "typeCode"), rtl::JsonMemberText(row, "monthFrom"), rtl::JsonMemberText(row, "monthTo")});
      }
    }
  }
}

// Returns an empty text when the wage is acceptable. Both limits are inclusive and a negative
// limit is not applied: with 4000 and 20000, a wage of 4000 or 20000 passes and 3999.99 is
// refused. A negative wage counts as not entered and is refused first.
std::string AnnualWageSettings::WageRefusal(double wage) const {
  if (wage < 0) return "新缴费工资不能为空";
  if ((lowerLimit >= 0 && wage < lowerLimit) || (upperLimit >= 0 && wage > upperLimit)) {
    return "新缴费工资超出缴费工资上下限范围";
  }
  return "";
}

template <class I>
void ScriptedAnnualPersonWages<I>::NewPersonItems(rtl::ComPtr<Injfgz_ryItems>& items) {
  items = rtl::MakeCom<WageRowList>();
}

template <class I>
bool ScriptedAnnualPersonWages<I>::QueryStagedRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_ryItems>& rows,
                                                   IProgressView*) {
  WageFilter filter = FilterOf(condition);
  bool asked = this->Asked("QueryStagedRows", {filter.pageNo, filter.pageSize, filter.personId, filter.groupId});
  // Even a refused call gets a list object, an empty one, so rows is set on both paths.
  rows = rtl::MakeCom<WageRowList>(asked ? PageRowsOf(Staged(), filter) : std::vector<const WageRow*>());
  return asked;
}

template <class I>
int32_t ScriptedAnnualPersonWages<I>::CountStagedRows(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  // -1 tells a refused call apart from a count of 0.
  if (!this->Asked("CountStagedRows", {filter.personId, filter.groupId})) return -1;
  return static_cast<int32_t>(CountOf(Staged(), filter));
}

template <class I>
bool ScriptedAnnualPersonWages<I>::IsStaged(const std::string& personId) {
  return std::any_of(Staged().begin(), Staged().end(), [&](const WageRow& row) { return row.personId == personId; });
}

// Stages a wage for one person. The caller's row supplies only the person id and the new wage;
// everything else is copied from the store's person, so edited names or numbers in the row have no
// effect.
template <class I>
bool ScriptedAnnualPersonWages<I>::StageRow(const WageRow& row) {
  const WageRow* person = this->Store().FindPerson(row.personId);
  if (person == nullptr) return this->Fail("未找到该职工的参保信息");
  WageRow staged = *person;
  staged.newWage = row.newWage;
  auto same = std::find_if(Staged().begin(), Staged().end(),
                           [&](const WageRow& kept) { return kept.personId == row.personId; });
  if (same == Staged().end()) {
    this->Store().Stage(this->Kind(), staged);
    return true;
  }
  // Keeps the row's id, so a client still holding it can update or delete the row. If a person is
  // staged as row 7 with 5000 and saved again with 6000, row 7 remains the person's row and now
  // holds 6000.
  staged.rowId = same->rowId;
  *same = staged;
  return true;
}

template <class I>
bool ScriptedAnnualPersonWages<I>::SaveSingleRow(Injfgz_ryItem* row) {
  if (row == nullptr) return this->Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  // The arguments carry the fixed text "<wage>" in place of the amount.
  if (!this->Asked("SaveSingleRow", {wage.personId, "<wage>"})) return false;
  return StageRow(wage);
}

template <class I>
bool ScriptedAnnualPersonWages<I>::SaveRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  // json::array keeps the id list nested as a single argument; plain braces around one json value
  // may be taken as a copy of that value, depending on the compiler.
  if (!this->Asked("SaveRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  bool saved = true;
  // StageRow stands on the left of && so that it runs for every row, even after a failure. One
  // unknown person makes the result false, while the other rows stay staged.
  for (const WageRow& wage : wages) saved = StageRow(wage) && saved;
  return saved;
}

// Changes only the new wage of rows already staged, found by rowId. It stops at the first row that
// is no longer there, and rows before it keep their new wages.
template <class I>
bool ScriptedAnnualPersonWages<I>::UpdateRows(const std::vector<WageRow>& rows) {
  for (const WageRow& row : rows) {
    WageRow* staged = this->Store().FindStaged(this->Kind(), row.rowId);
    if (staged == nullptr) return this->Fail("待申报数据已不存在，请重新查询");
    staged->newWage = row.newWage;
  }
  return true;
}

template <class I>
bool ScriptedAnnualPersonWages<I>::UpdateStagedRow(Injfgz_ryItem* row) {
  if (row == nullptr) return this->Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!this->Asked("UpdateStagedRow", {wage.personId, wage.newWage})) return false;
  return UpdateRows({wage});
}

template <class I>
bool ScriptedAnnualPersonWages<I>::SaveBatchModifiedRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!this->Asked("SaveBatchModifiedRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  // ApplyBatchModify only alters the caller's list; its wages reach the staged rows through this
  // call.
  return UpdateRows(wages);
}

template <class I>
bool ScriptedAnnualPersonWages<I>::DeleteStagedRows(Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!this->Asked("DeleteStagedRows", nlohmann::json::array({PersonIds(wages)}))) return false;
  std::set<int64_t> ids;
  for (const WageRow& wage : wages) ids.insert(wage.rowId);
  // Rows are removed by rowId, so the ids must come from an earlier staged query. Ids that match
  // nothing are ignored and the call still succeeds.
  std::erase_if(Staged(), [&](const WageRow& row) { return ids.count(row.rowId) != 0; });
  return true;
}

template <class I>
void ScriptedAnnualPersonWages<I>::QueryPersons(rtl::ComPtr<Injfgz_ryItems>& persons, Injfgz_qc* condition,
                                                IProgressView* progress, int32_t reserved) {
  WageFilter filter = FilterOf(condition);
  // Recorded without going through Asked, so the query has no refusal path. The progress view is
  // noted only as present or not, and reserved has no other use.
  this->Script().Record("QueryPersons", {filter.pageNo, filter.pageSize, filter.stopped, progress != nullptr, reserved,
                                         filter.name, filter.idNumber});
  persons = rtl::MakeCom<WageRowList>(PageOf(this->Store().Persons(), filter));
}

template <class I>
bool ScriptedAnnualPersonWages<I>::HasEmptyWagePersons(IProgressView*) {
  // false can mean a refused call as well as no such person.
  if (!this->Asked("HasEmptyWagePersons", nlohmann::json::array())) return false;
  const std::vector<WageRow>& persons = this->Store().Persons();
  // The same test as in AddEmptyWagePersons: no old wage and not yet staged. The two must stay in
  // step, or this would announce persons that the other does not add.
  return std::any_of(persons.begin(), persons.end(),
                     [&](const WageRow& person) { return person.oldWage == kNoAmount && !IsStaged(person.personId); });
}

template <class I>
void ScriptedAnnualPersonWages<I>::AddEmptyWagePersons(IProgressView*) {
  if (!this->Asked("AddEmptyWagePersons", nlohmann::json::array())) return;
  for (const WageRow& person : this->Store().Persons()) {
    if (person.oldWage == kNoAmount && !IsStaged(person.personId)) this->Store().Stage(this->Kind(), person);
  }
}

template <class I>
bool ScriptedAnnualPersonWages<I>::BatchAddPersons(Injfgz_qc* condition, IProgressView*) {
  WageFilter filter = FilterOf(condition);
  if (!this->Asked("BatchAddPersons", {filter.dwbh, filter.groupId, filter.stopped, filter.noAnnualWage})) {
    return false;
  }
  // The stand-in's persons carry neither unit numbers nor a stopped state: those filters select all.
  if (filter.groupId == "-1") filter.groupId.clear();
  // Switches paging off, so that every matching person is staged and not just the page shown to
  // the user.
  filter.pageNo = filter.pageSize = -1;
  for (const WageRow& person : PageOf(this->Store().Persons(), filter)) {
    const bool withoutAnnualWage = person.oldWage == kNoAmount;
    // A value of 1 takes only persons without an old wage, 0 only those with one, and any other
    // value takes both.
    if (filter.noAnnualWage == 1 && !withoutAnnualWage) continue;
    if (filter.noAnnualWage == 0 && withoutAnnualWage) continue;
    // Persons already staged are skipped, which preserves a new wage entered for them earlier.
    if (!IsStaged(person.personId)) this->Store().Stage(this->Kind(), person);
  }
  return true;
}

template <class I>
bool ScriptedAnnualPersonWages<I>::Refuse(const std::vector<WageRow>& rows, rtl::ComPtr<Injfgz_ryItems>& errorRows) {
  std::vector<WageRow> refused;
  // Each row is copied, so the reason is written to the copy and the caller's rows stay unchanged.
  // Only refused rows go into errorRows.
  for (WageRow row : rows) {
    row.errorReason = settings_->WageRefusal(row.newWage);
    if (!row.errorReason.empty()) refused.push_back(row);
  }
  errorRows = rtl::MakeCom<WageRowList>(refused);
  return refused.empty() || this->Fail("存在不符合申报条件的数据");
}

template <class I>
bool ScriptedAnnualPersonWages<I>::CheckBeforeSubmit(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                     IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  // Set before Asked, so the caller gets an empty list even when the call is refused; Refuse then
  // replaces it.
  errorRows = rtl::MakeCom<WageRowList>();
  if (!this->Asked("CheckBeforeSubmit", nlohmann::json::array({PersonIds(wages)}))) return false;
  return Refuse(wages, errorRows);
}

template <class I>
bool ScriptedAnnualPersonWages<I>::CheckSubmitRules(Injfgz_ryItems* rows, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                                    IProgressView*) {
  errorRows = rtl::MakeCom<WageRowList>();
  // No wage is checked here: the result is Asked's answer alone, and errorRows stays empty.
  return this->Asked("CheckSubmitRules", nlohmann::json::array({PersonIds(RowsOf(rows))}));
}

// Submits the rows and may accept only the first part of them. With five rows and three accepted,
// the first three go into a record and their persons leave the staged list, while the last two
// stay staged and a failure is noted.
template <class I>
void ScriptedAnnualPersonWages<I>::SubmitDeclaration(Injfgz_ryItems* rows, int32_t& total, int32_t& accepted,
                                                     IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  total = static_cast<int32_t>(wages.size());
  accepted = 0;
  if (!this->Asked("SubmitDeclaration", nlohmann::json::array({PersonIds(wages)}))) return;
  accepted = this->Store().NextAcceptedCount(total);
  // Needs accepted to lie between 0 and total, since the range is cut from wages by iterator.
  std::vector<WageRow> taken(wages.begin(), wages.begin() + accepted);
  std::set<std::string> persons;
  for (const WageRow& wage : taken) persons.insert(wage.personId);
  // Matches by person rather than rowId, so any staged row of an accepted person goes.
  std::erase_if(Staged(), [&](const WageRow& row) { return persons.count(row.personId) != 0; });
  if (accepted > 0) this->Store().AddRecord(declareType_, 0, taken);
  // The method returns nothing, so a partial result shows in accepted being less than total, with
  // the reason left through Fail.
  if (accepted < total) this->Fail("缴费工资低于当地缴费基数下限");
}

template <class I>
bool ScriptedAnnualPersonWages<I>::ExportInsuredPersons(const std::string& file, IProgressView*) {
  if (!this->Asked("ExportInsuredPersons", {file})) return false;
  std::string error;
  // Fail is evaluated only when writing returned false, by which time error has been filled.
  return WriteWageWorkbook(file, this->Store().Persons(), error) || this->Fail(error);
}

template <class I>
bool ScriptedAnnualPersonWages<I>::ImportWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                                  int32_t& imported, IProgressView*) {
  errorFile.clear();
  total = imported = 0;
  if (!this->Asked("ImportWageFile", {file})) return false;
  std::vector<WageImportLine> lines;
  std::string error;
  if (!ReadWageWorkbook(file, lines, error)) return this->Fail(error);
  total = static_cast<int32_t>(lines.size());
  std::vector<WageRow> accepted, refused;
  for (const WageImportLine& line : lines) {
    WageRow row = line.wage;
    const WageRow* person = nullptr;
    // The loop does not stop at a hit, so if several persons share an ID type and number, the last
    // one is used.
    for (const WageRow& candidate : this->Store().Persons()) {
      if (candidate.idType == row.idType && candidate.idNumber == row.idNumber) person = &candidate;
    }
    double wage = kNoAmount;
    const bool read = ParseWageText(line.newWageText, wage);
    row.newWage = wage;
    // An unknown person is reported ahead of an unreadable wage. The wage limits are not tested
    // during import; CheckBeforeSubmit applies them later.
    row.errorReason = person == nullptr ? "未找到该职工的参保信息" : !read ? "新缴费工资格式不正确" : "";
    // An empty reason implies that person was found, so the pointer is not null here.
    if (row.errorReason.empty()) row.personId = person->personId;
    (row.errorReason.empty() ? accepted : refused).push_back(row);
  }
  if (!refused.empty()) {
    // All or nothing: the error file lists the refused rows, nothing is staged.
    errorFile = FreeErrorFileName(file);
    // If the error file cannot be written, its name is cleared again, so the caller is not pointed
    // to a file that was not saved.
    if (!WriteWageWorkbook(errorFile, refused, error)) {
      errorFile.clear();
      return this->Fail(error);
    }
    return this->Fail("共" + std::to_string(refused.size()) + "条数据有误");
  }
  // Two lines for the same person end as one staged row with the later wage, yet imported counts
  // both lines.
  for (const WageRow& row : accepted) StageRow(row);
  imported = static_cast<int32_t>(accepted.size());
  return true;
}

template <class I>
bool ScriptedAnnualPersonWages<I>::ExportRows(const std::string& file, Injfgz_ryItems* rows, IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows);
  if (!this->Asked("ExportRows", {file, PersonIds(wages)})) return false;
  std::string error;
  return WriteWageWorkbook(file, wages, error) || this->Fail(error);
}

template <class I>
bool ScriptedAnnualPersonWages<I>::ValidateNewHireRow(Injfgz_ryItem*) {
  // Fails for any row, without consulting the script.
  return this->Fail("年度缴费工资不检查新参保职工");
}

template <class I>
bool ScriptedAnnualPersonWages<I>::ValidateRowWage(Injfgz_ryItem* row) {
  if (row == nullptr) return this->Fail("没有要保存的数据");
  WageRow wage = RowOf(row);
  if (!this->Asked("ValidateRowWage", {wage.personId, wage.newWage})) return false;
  std::string refusal = settings_->WageRefusal(wage.newWage);
  return refusal.empty() || this->Fail(refusal);
}

// rows is both input and output: its values are read, changed and returned in a new list. The
// staged rows are untouched until the caller saves that list with SaveBatchModifiedRows.
template <class I>
void ScriptedAnnualPersonWages<I>::ApplyBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_ryItems>& rows,
                                                    IProgressView*) {
  std::vector<WageRow> wages = RowsOf(rows.Get());
  // The annual wages keep their months.
  const WageBatchChange change = WageBatchChange::From(params);
  this->Script().Record("ApplyBatchModify", {change.kind, PersonIds(wages)});
  for (WageRow& wage : wages) change.ApplyToWage(wage.newWage, wage.oldWage);
  rows = rtl::MakeCom<WageRowList>(wages);
}

// The template's bodies live in this source file, so each interface it serves needs an explicit
// instantiation here, or linking fails.
template class ScriptedAnnualPersonWages<Injfgz_nd_aryIntf>;
template class ScriptedAnnualPersonWages<Injfgztz_nd_aryIntf>;

bool ScriptedAdjustmentWages::PrepareDeclaration(IDeclareContext* context, IProgressView* progress) {
  // The base runs first; the year changes only after a successful preparation with a context.
  if (!ScriptedAnnualPersonWages::PrepareDeclaration(context, progress)) return false;
  if (context != nullptr) context->GetEffectiveYear(preparedYear_);
  return true;
}

// Before any year has been prepared, the current year is used, read from the clock at each call.
// The by-type adjustment service shares this function.
rtl::ComPtr<IAdjustYearInfo> AdjustYearInfoOf(const std::string& preparedYear) {
  return rtl::MakeCom<YearInfo>(preparedYear.empty() ? rtl::FormatDateTime("yyyy", rtl::Now()) : preparedYear);
}

void ScriptedAdjustmentWages::GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) {
  info = AdjustYearInfoOf(preparedYear_);
}

void ScriptedAdjustmentWages::GetTypeEffectivePeriods(const std::string& year,
                                                      rtl::ComPtr<IWageEffectivePeriods>& periods) {
  Script().Record("GetTypeEffectivePeriods", {year});
  // find is used instead of operator[], which would insert an entry for every unknown year asked
  // about. Such a year gets an empty list.
  auto found = Settings().periods.find(year);
  periods = rtl::MakeCom<EffectivePeriods>(found == Settings().periods.end() ? std::vector<AnnualWagePeriod>()
                                                                              : found->second);
}

}  // namespace host
