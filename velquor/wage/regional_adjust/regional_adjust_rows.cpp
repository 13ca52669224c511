/*
 * Sorts the staged rows into three lists by person type, checks them against the pick maps of
 * declared wages, applies typed wages and decides which rows may be submitted. Person key and type
 * code together identify a group of rows: SplitByPersonType records these keys and
 * OfferedPersonKeys leaves out the persons already recorded. The type is read either from the
 * listed wage part or from the declared one, and a row is looked up in the pick maps by the
 * declared one. No state is kept between calls, and a wage is a scaled integer in which a negative
 * value means no amount.
 */
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/common_utils.h"
#include "rtl/strings.h"

namespace velquor::regional_adjust {

namespace {

constexpr RegionalWagePart kRegionalWageParts[] = {RegionalWagePart::Total, RegionalWagePart::Social,
                                                   RegionalWagePart::Medical};

// Person "p1" with code "2" gives "p1_2". SplitByPersonType writes these keys and
// OfferedPersonKeys searches for them, so both have to build them here.
std::string StagedKey(const std::string& personKey, const std::string& code) {
  return common::TCommonUtils::JoinWithUnderscore({personKey, code});
}

// Zero passes as an amount here; TypedWage has already turned a typed 0 into no amount.
bool HasAmount(int64_t scaled) { return scaled >= 0; }

const char* OnlyIncreaseMessage(RegionalWagePart part) {
  switch (part) {
    case RegionalWagePart::Social: return "该记录已社保费申报，月缴费工资（社保）（相比原缴费工资）只能调大不能调小。";
    case RegionalWagePart::Medical: return "该记录已社保费申报，月缴费工资（医保）（相比原缴费工资）只能调大不能调小。";
    default: return "该记录已社保费申报，月缴费工资（相比原缴费工资）只能调大不能调小。";
  }
}

// A wage counts as missing only when the row carries that part, so a row with single wages is not
// held up by its empty social and medical parts.
bool PartWageMissing(const RegionalAdjustRow& row, RegionalWagePart part) {
  const auto& wage = row.Wage(part);
  return !wage.part.empty() && !HasAmount(wage.newWage);
}

// A row to submit without a wage it must carry.
bool LacksWage(const RegionalAdjustRow& row) {
  if (PartWageMissing(row, RegionalWagePart::Total)) return true;
  const auto& social = row.Wage(RegionalWagePart::Social);
  const auto& medical = row.Wage(RegionalWagePart::Medical);
  // With both parts carried, one filled wage is enough; a row that carries only one of them must
  // have that one filled.
  if (!social.part.empty() && !medical.part.empty()) return !HasAmount(social.newWage) && !HasAmount(medical.newWage);
  return PartWageMissing(row, RegionalWagePart::Social) || PartWageMissing(row, RegionalWagePart::Medical);
}

bool AboveThreshold(const RegionalAdjustRow& row, int64_t threshold) {
  for (auto part : kRegionalWageParts) {
    // Strictly above: a wage equal to the threshold raises no question.
    if (row.Wage(part).newWage > threshold) return true;
  }
  return false;
}

std::map<std::string, int> RowsPerPerson(const RegionalAdjustRows& rows) {
  std::map<std::string, int> counts;
  for (const auto& row : rows) {
    // Disability-allowance rows are left out of both counts that SplitsRegionalPeriods compares,
    // because they are never submitted and would make the counts differ.
    if (!row.disabilityAllowance) ++counts[row.personKey];
  }
  return counts;
}

// Whether an employee with several periods is submitted with only some of them.
bool SplitsRegionalPeriods(const RegionalAdjustRows& toSubmit, const RegionalAdjustRows& currentList) {
  const auto listed = RowsPerPerson(currentList);
  for (const auto& [key, count] : RowsPerPerson(toSubmit)) {
    auto found = listed.find(key);
    // Only the number of rows is compared: one of two listed periods differs (1 against 2) and
    // counts as split, as does a person who is not in the list.
    if (found == listed.end() || found->second != count) return true;
  }
  return false;
}

}  // namespace

const RegionalPickMap& PickMaps::OfType(const std::string& code) const {
  if (code == "1") return establishment;
  if (code == "3") return retirees;
  return nonEstablishment;
}

// Reads the listed part, while DeclaredTypeCode reads the declared one, so a row with only one of
// the two filled gets different codes from them. The retiree flag wins in both.
std::string ListedTypeCode(const RegionalAdjustRow& row) {
  if (row.retiree) return "3";
  return row.Wage(RegionalWagePart::Total).part.empty() ? "1" : "2";
}

std::string DeclaredTypeCode(const RegionalAdjustRow& row) {
  if (row.retiree) return "3";
  return row.Wage(RegionalWagePart::Total).declared.empty() ? "1" : "2";
}

bool MatchesFilter(const std::string& name, const std::string& idNumber, const std::string& filter) {
  return filter.empty() || name.find(filter) != std::string::npos || idNumber.find(filter) != std::string::npos;
}

PersonLists SplitByPersonType(const RegionalAdjustRows& rows, const std::string& filter) {
  PersonLists lists;
  for (const auto& row : rows) {
    if (!MatchesFilter(row.name, row.idNumber, filter)) continue;
    const std::string code = ListedTypeCode(row);
    (code == "3" ? lists.retirees : code == "2" ? lists.nonEstablishment : lists.establishment).push_back(row);
    lists.stagedKeys.insert(StagedKey(row.personKey, code));
  }
  return lists;
}

// The row's declared type selects the map. A person found there keeps the row even if no declared
// period matches; the row then keeps its own fee-declared flags.
void KeepDeclaredRows(RegionalAdjustRows& rows, const PickMaps& maps) {
  // One compacting pass: erasing row by row would move the rest of the list for every dropped row.
  size_t kept = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    RegionalAdjustRow& row = rows[i];
    const RegionalPickMap& map = maps.OfType(DeclaredTypeCode(row));
    auto found = map.find(row.personKey);
    if (found == map.end()) continue;
    for (const auto& declared : found->second) {
      if (declared.monthFrom != row.monthFrom || declared.monthTo != row.monthTo) continue;
      // The flags of all three parts are copied from the first declared row with the same start
      // and end month; the wages of the row are not touched.
      for (auto part : kRegionalWageParts) row.Wage(part).feeDeclared = declared.Wage(part).feeDeclared;
      break;
    }
    // Until a row has been dropped, both indexes are equal and the row would be moved onto itself.
    if (kept != i) rows[kept] = std::move(row);
    ++kept;
  }
  rows.resize(kept);
}

RegionalAdjustRows DeclaredRowsToRestage(const RegionalAdjustRows& staged, const PickMaps& maps) {
  RegionalAdjustRows rows;
  std::set<std::string> handled;
  for (const auto& row : staged) {
    const std::string code = DeclaredTypeCode(row);
    // A person staged with two periods of one type is handled at the first row only; otherwise
    // both declared rows would be added twice.
    if (!handled.insert(StagedKey(row.personKey, code)).second) continue;
    const RegionalPickMap& map = maps.OfType(code);
    if (auto found = map.find(row.personKey); found != map.end()) {
      rows.insert(rows.end(), found->second.begin(), found->second.end());
    }
  }
  return rows;
}

std::string DataStamp(const std::string& employeesChanged, const std::string& wagesChanged) {
  return common::TCommonUtils::JoinWithUnderscore({employeesChanged, wagesChanged});
}

bool StagedRowsFollowStamp(const std::string& stored, const std::string& current, bool feeDeclaredRule) {
  // With the fee-declared rule on, even equal stamps give false, so SyncStagedRows loads and
  // restages on each call.
  return !stored.empty() && stored == current && !feeDeclaredRule;
}

std::vector<std::string> OfferedPersonKeys(const RegionalPickMap& map, const std::set<std::string>& stagedKeys,
                                           const std::string& typeCode, const std::string& filter,
                                           const std::function<bool(const std::string&, host::RegionalPerson&)>& lookup) {
  std::vector<std::string> offered;
  for (const auto& [key, rows] : map) {
    // Staged persons are skipped before the lookup is called. The key includes the type, so a
    // person staged under "1" is still offered for "2".
    if (stagedKeys.count(StagedKey(key, typeCode)) != 0) continue;
    host::RegionalPerson person;
    if (!lookup(key, person) || !MatchesFilter(person.name, person.idNumber, filter)) continue;
    offered.push_back(key);
  }
  return offered;
}

std::vector<std::string> PersonTypeChoices(bool publicInstitution, const PickMaps& maps) {
  if (!publicInstitution) return {kNonEstablishment};
  std::vector<std::string> choices;
  if (!maps.establishment.empty()) choices.push_back(kEstablishment);
  if (!maps.nonEstablishment.empty()) choices.push_back(kNonEstablishment);
  if (!maps.retirees.empty()) choices.push_back(kRetirees);
  return choices;
}

int WageModeOf(bool publicInstitution, const PickMaps& maps, const std::string& chosen) {
  // Without establishment staff and retirees the mode stays 0, whatever text was chosen.
  if (!publicInstitution || (maps.establishment.empty() && maps.retirees.empty())) return 0;
  return chosen == kEstablishment || chosen == kRetirees ? 1 : 0;
}

const RegionalAdjustRows& ListOfChoice(const PersonLists& lists, const std::string& chosen) {
  if (chosen == kEstablishment) return lists.establishment;
  if (chosen == kRetirees) return lists.retirees;
  return lists.nonEstablishment;
}

// Shares the selection of the const overload; the cast only takes away the constness added in this
// line, as the caller's lists are not const.
RegionalAdjustRows& ListOfChoice(PersonLists& lists, const std::string& chosen) {
  return const_cast<RegionalAdjustRows&>(ListOfChoice(static_cast<const PersonLists&>(lists), chosen));
}

// Falls back to "2" just as ListOfChoice falls back to the non-establishment list, so list and
// code agree for an unknown choice.
std::string TypeCodeOfChoice(const std::string& chosen) {
  if (chosen == kEstablishment) return "1";
  if (chosen == kRetirees) return "3";
  return "2";
}

int64_t TypedWage(const std::string& text) {
  common::Currency amount;
  if (!common::TCommonUtils::TryStrToAmount(text, amount) || amount.Scaled() == 0) return host::kRegionalNoAmount;
  return amount.Scaled();
}

WageEdit ApplyTypedWage(RegionalAdjustRow& row, RegionalWagePart part, const std::string& text) {
  auto& wage = row.Wage(part);
  const int64_t value = TypedWage(text);
  // No amount is negative and so below any former wage; the check for blank text is what lets a
  // cleared cell through. A typed 0 or unreadable text is still refused when the fee is declared.
  if (wage.feeDeclared == 1 && wage.oldWage > value && !rtl::Trim(text).empty()) {
    return {true, OnlyIncreaseMessage(part)};
  }
  wage.newWage = value;
  return {};
}

Totals SumTotals(const RegionalAdjustRows& rows) {
  Totals totals;
  // The views point into the person keys of the rows, which stay unchanged while the set is in
  // use.
  std::unordered_set<std::string_view> persons;
  int64_t sums[3] = {0, 0, 0};
  for (const auto& row : rows) {
    persons.insert(row.personKey);
    for (int i = 0; i < 3; ++i) {
      // Adding the negative no-amount value would lower the sum.
      if (HasAmount(row.wages[i].newWage)) sums[i] += row.wages[i].newWage;
    }
  }
  totals.persons = persons.size();
  totals.wages = common::Currency::FromScaled(sums[0]);
  totals.socialWages = common::Currency::FromScaled(sums[1]);
  totals.medicalWages = common::Currency::FromScaled(sums[2]);
  return totals;
}

bool CheckSubmission(const RegionalAdjustRows& rows, const RegionalAdjustRows* currentList,
                     common::Currency threshold, const SubmitDialogs& dialogs, RegionalAdjustRows& toSubmit) {
  // Cleared first, so that each failing check leaves the caller with no rows.
  toSubmit.clear();
  RegionalAdjustRows candidates;
  for (const auto& row : rows) {
    if (!row.disabilityAllowance) candidates.push_back(row);
  }
  bool empty = false, large = false;
  // One missing wage settles the result, so the loop stops there and the large-amount question is
  // not asked for rows that cannot be submitted anyway.
  for (size_t i = candidates.size(); i-- > 0;) {
    if (LacksWage(candidates[i])) {
      empty = true;
      break;
    }
    large = large || AboveThreshold(candidates[i], threshold.Scaled());
  }
  if (empty) {
    dialogs.inform("您当前勾选的记录存在月缴费工资为空的数据，请确认。");
    return false;
  }
  if (large && !dialogs.ask(LargeWageQuestion(threshold))) {
    return false;
  }
  // With no candidates the loop above has set neither flag, so a selection of disability-allowance
  // rows alone arrives here and gets its own message.
  if (candidates.empty()) {
    dialogs.inform("请选择非伤残津贴人员数据，再提交申报。");
    return false;
  }
  // A null list means there is no selection to compare, and the period check is skipped.
  if (currentList != nullptr && SplitsRegionalPeriods(candidates, *currentList)) {
    dialogs.inform("同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。");
    return false;
  }
  toSubmit = std::move(candidates);
  return true;
}

}  // namespace velquor::regional_adjust
