#pragma once
// The working rules of the regional wage adjustment (service code 3300): how the staged rows fall into
// the three person types of a public institution, which staged rows still have declared wages behind
// them, the only-increase rule of an edited wage, the totals and the checks before a submission.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/currency.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/wage/large_wage_check.h"

namespace velquor::regional_adjust {

using host::RegionalAdjustRow;
using host::RegionalAdjustRows;
using host::RegionalPickMap;
using host::RegionalWagePart;

inline constexpr const char* kEstablishment = "机关事业单位在编人员";
inline constexpr const char* kNonEstablishment = "机关事业单位非在编人员";
inline constexpr const char* kRetirees = "机关事业单位退休人员";

// Type codes: "1" establishment staff, "2" non-establishment staff, "3" retirees.
struct PickMaps {
  RegionalPickMap establishment, nonEstablishment, retirees;

  // The map of a type code; the non-establishment map for any other code.
  const RegionalPickMap& OfType(const std::string& code) const;
};

struct PersonLists {
  RegionalAdjustRows establishment, nonEstablishment, retirees;
  // Person key + "_" + type code of every listed row.
  std::set<std::string> stagedKeys;
};

// The type of a row in the lists: retiree "3", a row with a single wage "2", else "1".
std::string ListedTypeCode(const RegionalAdjustRow& row);
// The type of the declared rows behind a row: retiree "3", a declared single wage "2", else "1".
std::string DeclaredTypeCode(const RegionalAdjustRow& row);

// Whether the name or the id number holds the filter as plain text (an empty filter holds every row).
bool MatchesFilter(const std::string& name, const std::string& idNumber, const std::string& filter);

// The rows (in order) into the three lists, those matching the filter only.
PersonLists SplitByPersonType(const RegionalAdjustRows& rows, const std::string& filter);

// Drops the rows whose person has no declared rows of the row's type any more; a kept row takes the
// fee-declared flags of its person's declared row of the same period.
void KeepDeclaredRows(RegionalAdjustRows& rows, const PickMaps& maps);

// After the employee or wage data changed: every declared row of each staged person and type, each person
// and type once.
RegionalAdjustRows DeclaredRowsToRestage(const RegionalAdjustRows& staged, const PickMaps& maps);

// The stamp of the employee and wage data ("zg_last_gxsj" and "gz_last_gxsj" joined by "_"), and whether
// the staged rows are known to follow it: stored, equal, and no fee-declared rule.
std::string DataStamp(const std::string& employeesChanged, const std::string& wagesChanged);
bool StagedRowsFollowStamp(const std::string& stored, const std::string& current, bool feeDeclaredRule);

// The picker's offer: the map's persons (in key order) not staged for the type code, known to the lookup
// and matching the filter.
std::vector<std::string> OfferedPersonKeys(const RegionalPickMap& map, const std::set<std::string>& stagedKeys,
                                           const std::string& typeCode, const std::string& filter,
                                           const std::function<bool(const std::string&, host::RegionalPerson&)>& lookup);

// The drop-down items of the person type, and the wage mode (0 single, 1 social and medical) of a choice.
std::vector<std::string> PersonTypeChoices(bool publicInstitution, const PickMaps& maps);
int WageModeOf(bool publicInstitution, const PickMaps& maps, const std::string& chosen);
// The list a choice shows and the map and code its picker offers.
const RegionalAdjustRows& ListOfChoice(const PersonLists& lists, const std::string& chosen);
RegionalAdjustRows& ListOfChoice(PersonLists& lists, const std::string& chosen);
std::string TypeCodeOfChoice(const std::string& chosen);

// A typed wage: trimmed, "," removed; no amount (kRegionalNoAmount) for an empty text, one that is no
// amount, one beyond the currency range, or 0.
int64_t TypedWage(const std::string& text);

struct WageEdit {
  bool refused = false;
  std::string message;  // the only-increase message when refused
};
// Applies a typed wage to the row's part: refused (row unchanged) when the part's fee is declared and the
// typed amount is below the former wage; a cleared cell is never refused.
WageEdit ApplyTypedWage(RegionalAdjustRow& row, RegionalWagePart part, const std::string& text);

struct Totals {
  size_t persons = 0;
  common::Currency wages, socialWages, medicalWages;
};
Totals SumTotals(const RegionalAdjustRows& rows);

// The checks before a submission of the rows (the multi-segment check for a selection against the
// current list); the rows to submit (without disability-allowance rows) when they pass, else none.
bool CheckSubmission(const RegionalAdjustRows& rows, const RegionalAdjustRows* currentList,
                     common::Currency threshold, const SubmitDialogs& dialogs, RegionalAdjustRows& toSubmit);

}  // namespace velquor::regional_adjust
