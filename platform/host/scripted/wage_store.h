#pragma once
// What the stand-ins of the contribution-wage services share for the run (scenario member
// "wageServices"): the insured persons, the staged rows of each declaration kind, the declaration
// records with their details, and the last failure, which every member of the family reports.
//   {"persons": [{"personId": "P1", "name": "...", "idType": "201", "idNumber": "...", "group": "...",
//                 "groupId": "G1", "oldWage": -1}],
//    "staged": {"rc_ary": [{"personId": "P1", "newWage": 5000, "monthFrom": "2024-05", "monthTo": ""}]},
//    "declaresByPerson": true, "declaresByType": true, "checksDuplicateMonths": true,
//    "earliestMonth": "2020-01",
//    "submissions": [3],
//    "records": [{"yblsh": "...", "declareTime": "...", "enableTime": "...", "type": 0, "mode": 0,
//                 "state": 1, "employeeCount": -1, "result": 5, "periods": "2024-05;2025-04",
//                 "persons": [{"name": "...", "idType": "201", "idNumber": "...", "oldWage": -1,
//                              "newWage": 5000, "monthFrom": "2024-05", "monthTo": "", "result": "1",
//                              "failReason": ""}],
//                 "types": [{... as persons, "typeCode": "110", "unitFee": 800, "personalFee": 400}]}],
//    "typeCodes": ["110", "210", "310"], "showsFeeAmounts": false,
//    "feeChoices": {"110": [{"key": "1", "first": "600.00", "second": "300.00"}]},
//    "Injfgz_rc_aryIntf": {"PrepareDeclaration": {"result": false, "error": "..."}}}
// A person's "types" lists the insurance types it is insured in (all of the unit's without it); the fee
// choices of a type are offered for both shares. Staged rows of "rc_axz" become by-type persons whose
// insured entries take the row's wage and months. A staged row takes the person's facts from "persons". "submissions" gives the accepted count of each
// submission in turn (the first rows of the submission are accepted); later submissions accept every
// row. "result" is the state a record in process takes when its results are fetched (4 when absent).
// Records are kept newest first. Members "Injfgz_rc_aryIntf" and "Injfgz_rc_axzIntf" script the new-hire
// kinds' operations
// (scripted_operations.h): a failing step fails the call with its error, a succeeding one lets the
// stand-in do its work.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace host {

inline constexpr double kNoAmount = -1;

// A staged row, an insured person, or a row of a declaration's details.
struct WageRow {
  int64_t rowId = 0;  // a staged row's key in the store; 0 for persons and details
  std::string personId;
  std::string name;
  std::string idType;
  std::string idNumber;
  std::string group;
  std::string groupId;
  double oldWage = kNoAmount;
  double newWage = kNoAmount;
  std::string monthFrom;
  std::string monthTo;
  std::string errorReason;
  std::string candidateWages;
  std::vector<std::string> insuredTypes;  // insurance-type codes; empty: every type of the unit
  std::map<std::string, double> organWages;  // by organ code-table code
};

// The by-type rows: a person with one entry per insurance type of the unit.
struct WageFeeChoice {
  std::string key;
  std::string firstText;
  std::string secondText;
};

struct WageFee {
  std::vector<WageFeeChoice> choices;
  std::string selected;
};

struct WageTypeEntry {
  std::string typeCode;
  int32_t insured = 0;
  double oldWage = kNoAmount;
  double wage = kNoAmount;
  std::string monthFrom;
  std::string monthTo;
  WageFee unitFee;
  WageFee personalFee;
  double lowerLimit = kNoAmount;  // the annual kinds' wage range; -1: none on that side
  double upperLimit = kNoAmount;
};

struct WageTypePerson {
  WageRow person;  // rowId is the staged row's key
  std::vector<WageTypeEntry> entries;
  std::vector<WageTypeEntry> organEntries;  // the adjustment's organ code-table wages
};

struct WageDetail {
  WageRow row;
  std::string result;  // "" in process, "1" accepted, "2" refused
  std::string failReason;
  std::string typeCode;
  double unitFee = kNoAmount;
  double personalFee = kNoAmount;
};

struct WageRecord {
  std::string yblsh;
  std::string declareTime;  // "yyyy-mm-dd hh:nn:ss"
  std::string enableTime;
  int32_t type = 0;
  int32_t mode = 0;
  int32_t state = 1;
  int32_t employeeCount = -1;
  std::string periods;
  int32_t resultState = 4;
  std::vector<WageDetail> persons;
  std::vector<WageDetail> types;
};

// A query condition's fields; -1 selects all.
struct WageFilter {
  int32_t pageNo = -1;
  int32_t pageSize = -1;
  std::string personId;
  std::string groupId;
  std::string name;
  std::string idNumber;
  std::string idType;
  std::string monthFrom;
  std::string dwbh;
  bool selectionMode = false;
  bool typeFlag = false;
  int32_t stopped = -1;
  int32_t noWage = -1;
  int32_t noAnnualWage = -1;
  std::string dateFrom;
  std::string dateTo;
  int32_t state = -1;
  std::string yblsh;
  bool resultQuery = false;
};

// Declaration kinds as the staged lists are keyed and the records typed.
inline constexpr char kNewHireByPerson[] = "rc_ary";
inline constexpr char kNewHireByType[] = "rc_axz";
inline constexpr int32_t kNewHireDeclareType = 1;
inline constexpr char kAnnualByType[] = "nd_axz";
inline constexpr char kAdjustmentByType[] = "tz_nd_axz";
inline constexpr char kAnnualByPerson[] = "nd_ary";
inline constexpr char kAdjustmentByPerson[] = "tz_nd_ary";
inline constexpr char kNewHireImportTemplate[] = "新参保职工缴费工资导入模板.xlsx";
inline constexpr char kAnnualImportTemplate[] = "年度缴费工资导入模板.xlsx";
inline constexpr char kAdjustmentImportTemplate[] = "缴费工资调整导入模板.xlsx";

class WageStore {
public:
  // Replaces what the member names; a member of the wrong type raises rtl::Exception naming it.
  void Load(const nlohmann::json& member, const std::string& memberPath);

  std::vector<WageRow>& Staged(const std::string& kind) { return staged_[kind]; }
  // Stages the row under a new row id; the id.
  int64_t Stage(const std::string& kind, WageRow row);
  WageRow* FindStaged(const std::string& kind, int64_t rowId);
  std::vector<WageTypePerson>& StagedTypes(const std::string& kind) { return stagedTypes_[kind]; }
  // Stages the by-type person under a new row id; the id.
  int64_t StageTypes(const std::string& kind, WageTypePerson person);
  // The person with an entry per type code (insured or not, with the type's wage limits) and an organ
  // entry per organ code, no wages nor months.
  WageTypePerson TypePersonOf(const WageRow& person) const;
  const std::vector<std::string>& TypeCodes() const { return typeCodes_; }
  bool ShowsFeeAmounts() const { return showsFeeAmounts_; }
  // Whether any type has wage limits ("typeWageLimits": {"110": {"lower": 4000, "upper": 30000}}).
  bool ChecksWageLimits() const { return !typeWageLimits_.empty(); }
  const std::vector<std::string>& OrganCodes() const { return organCodes_; }
  const std::vector<WageRow>& Persons() const { return persons_; }
  const WageRow* FindPerson(const std::string& personId) const;
  std::vector<WageRecord>& Records() { return records_; }
  WageRecord* FindRecord(const std::string& yblsh);

  // The accepted count of the next submission of that many rows.
  int32_t NextAcceptedCount(int32_t rows);
  // A new record of the accepted rows, newest first; its serial number.
  std::string AddRecord(int32_t type, int32_t mode, const std::vector<WageRow>& accepted);

  // The folder of the import templates (ends with "/") and the kind's template there.
  void SetImportTemplateFolder(std::string folder) { importTemplateFolder_ = std::move(folder); }
  std::string ImportTemplate(const std::string& kind) const;

  bool DeclaresByPerson() const { return declaresByPerson_; }
  bool DeclaresByType() const { return declaresByType_; }
  bool ChecksDuplicateMonths() const { return checksDuplicateMonths_; }
  const std::string& EarliestMonth() const { return earliestMonth_; }

  const std::string& LastError() const { return lastError_; }
  void SetLastError(std::string text) { lastError_ = std::move(text); }

private:
  void LoadTypeSettings(const nlohmann::json& member, const std::string& memberPath);
  void StageTypesOf(const std::string& kind, const std::vector<WageRow>& rows);

  std::vector<WageRow> persons_;
  std::map<std::string, std::vector<WageRow>> staged_;
  std::map<std::string, std::vector<WageTypePerson>> stagedTypes_;
  std::vector<std::string> typeCodes_{"110", "210", "310", "410", "510"};
  std::map<std::string, std::vector<WageFeeChoice>> feeChoices_;
  std::map<std::string, std::pair<double, double>> typeWageLimits_;
  std::vector<std::string> organCodes_;
  bool showsFeeAmounts_ = false;
  std::vector<WageRecord> records_;
  std::vector<int32_t> submissions_;
  size_t submissionsMade_ = 0;
  int64_t lastSerial_ = 0;
  int64_t lastRowId_ = 0;
  std::string importTemplateFolder_;
  bool declaresByPerson_ = true;
  bool declaresByType_ = true;
  bool checksDuplicateMonths_ = true;
  std::string earliestMonth_;
  std::string lastError_;
};

// The page of the matching items (all of them without page number and size).
template <class T>
std::vector<T> PageSlice(std::vector<T> matching, int32_t pageNo, int32_t pageSize) {
  if (pageNo < 1 || pageSize < 1) return matching;
  size_t first = static_cast<size_t>(pageNo - 1) * static_cast<size_t>(pageSize);
  if (first >= matching.size()) return {};
  size_t last = std::min(matching.size(), first + static_cast<size_t>(pageSize));
  return {matching.begin() + static_cast<std::ptrdiff_t>(first), matching.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Whether the row passes the filter's person, group, name, id and month conditions.
bool RowMatches(const WageRow& row, const WageFilter& filter);
// The rows of the filter's page (every row without page number and size).
std::vector<WageRow> PageOf(const std::vector<WageRow>& rows, const WageFilter& filter);
// The same page as the rows' addresses, for a caller that copies each row once where it keeps it.
std::vector<const WageRow*> PageRowsOf(const std::vector<WageRow>& rows, const WageFilter& filter);
// How many rows pass the filter, its page aside.
size_t CountOf(const std::vector<WageRow>& rows, const WageFilter& filter);

}  // namespace host
