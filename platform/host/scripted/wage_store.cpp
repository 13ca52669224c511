#include "host/scripted/wage_store.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// A missing member and one that is not a JSON number both give kNoAmount, so a quoted "5000" reads
// as -1, not as 5000.
double AmountOf(const nlohmann::json& row, const char* member) {
  auto found = row.find(member);
  return found != row.end() && found->is_number() ? found->get<double>() : kNoAmount;
}

// Reads only the lasting facts of a person; the new wage and the months stay at their defaults for
// DetailOf and Load to fill in.
WageRow PersonOf(const nlohmann::json& row) {
  WageRow person;
  person.personId = rtl::JsonMemberText(row, "personId");
  person.name = rtl::JsonMemberText(row, "name");
  person.idType = rtl::JsonMemberText(row, "idType");
  person.idNumber = rtl::JsonMemberText(row, "idNumber");
  person.group = rtl::JsonMemberText(row, "group");
  person.groupId = rtl::JsonMemberText(row, "groupId");
  person.oldWage = AmountOf(row, "oldWage");
  person.candidateWages = rtl::JsonMemberText(row, "candidateWages");
  // Codes that are not strings are skipped. A list that ends up empty means the same as no list:
  // TypePersonOf then takes the person as insured in every type.
  if (auto types = row.find("types"); types != row.end() && types->is_array()) {
    for (const auto& code : *types) {
      if (code.is_string()) person.insuredTypes.push_back(code.get<std::string>());
    }
  }
  if (auto organs = row.find("organWages"); organs != row.end() && organs->is_object()) {
    // A wage that is not a number still makes an entry, so TypePersonOf marks that organ as
    // insured with the amount -1.
    for (const auto& [code, wage] : organs->items()) person.organWages[code] = wage.is_number() ? wage.get<double>() : kNoAmount;
  }
  return person;
}

WageDetail DetailOf(const nlohmann::json& row) {
  WageDetail detail;
  detail.row = PersonOf(row);
  detail.row.newWage = AmountOf(row, "newWage");
  detail.row.monthFrom = rtl::JsonMemberText(row, "monthFrom");
  detail.row.monthTo = rtl::JsonMemberText(row, "monthTo");
  detail.result = rtl::JsonMemberText(row, "result");
  detail.failReason = rtl::JsonMemberText(row, "failReason");
  detail.typeCode = rtl::JsonMemberText(row, "typeCode");
  detail.unitFee = AmountOf(row, "unitFee");
  detail.personalFee = AmountOf(row, "personalFee");
  return detail;
}

// The default stands in only for a missing member; one that is present always goes through
// RowNumber.
int32_t NumberOr(const nlohmann::json& row, const char* member, int32_t otherwise) {
  return row.contains(member) ? static_cast<int32_t>(RowNumber(row, member)) : otherwise;
}

// A missing member gives no details; a present one must be an array of objects, and the extended
// path tells the check which member it is looking at.
std::vector<WageDetail> DetailsOf(const nlohmann::json& record, const char* member, const std::string& path) {
  std::vector<WageDetail> details;
  auto found = record.find(member);
  if (found == record.end()) return details;
  RequireArrayOfObjects(*found, path + "." + member);
  for (const auto& row : *found) details.push_back(DetailOf(row));
  return details;
}

// The member "result" is a number here, the state the record takes later, whereas DetailOf reads a
// member of the same name as a person's result text.
WageRecord RecordOf(const nlohmann::json& row, const std::string& path) {
  WageRecord record;
  record.yblsh = rtl::JsonMemberText(row, "yblsh");
  record.declareTime = rtl::JsonMemberText(row, "declareTime");
  record.enableTime = rtl::JsonMemberText(row, "enableTime");
  record.type = NumberOr(row, "type", 0);
  record.mode = NumberOr(row, "mode", 0);
  record.state = NumberOr(row, "state", 1);
  record.employeeCount = NumberOr(row, "employeeCount", -1);
  record.periods = rtl::JsonMemberText(row, "periods");
  record.resultState = NumberOr(row, "result", 4);
  record.persons = DetailsOf(row, "persons", path);
  record.types = DetailsOf(row, "types", path);
  return record;
}

// Load passes the current value as the default, so a flag the scenario leaves out keeps its
// setting over repeated loads.
bool FlagOr(const nlohmann::json& member, const char* name, bool otherwise) {
  return member.contains(name) ? RowFlag(member, name) : otherwise;
}

}  // namespace

// Each list is checked for its type before the old one is cleared, and a member that is absent
// leaves the store's list as it was. Members are applied one after the other, so those read before
// a raised exception stay replaced.
void WageStore::Load(const nlohmann::json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  // Must come before the staged rows: StageTypesOf builds its entries from the type codes, fee
  // choices and limits loaded here.
  LoadTypeSettings(member, memberPath);
  if (auto persons = member.find("persons"); persons != member.end()) {
    RequireArrayOfObjects(*persons, memberPath + ".persons");
    persons_.clear();
    for (const auto& row : *persons) persons_.push_back(PersonOf(row));
  }
  if (auto staged = member.find("staged"); staged != member.end()) {
    RequireObject(*staged, memberPath + ".staged");
    for (const auto& [kind, rows] : staged->items()) {
      RequireArrayOfObjects(rows, memberPath + ".staged." + kind);
      // Only the kinds named under "staged" are replaced; the rows of other kinds stay.
      auto& list = staged_[kind];
      list.clear();
      for (const auto& row : rows) {
        const WageRow* person = FindPerson(rtl::JsonMemberText(row, "personId"));
        // A known person's facts win over those in the staged row, which then supplies just the
        // wage and months. With P1 among the persons, {"personId": "P1", "newWage": 5000} takes
        // name and old wage from there and 5000 from the row. An unknown person is read from the
        // row itself.
        WageRow staged = person != nullptr ? *person : PersonOf(row);
        staged.newWage = AmountOf(row, "newWage");
        staged.monthFrom = rtl::JsonMemberText(row, "monthFrom");
        staged.monthTo = rtl::JsonMemberText(row, "monthTo");
        // The counter is not reset by a load, so an id is not given out twice by the same store,
        // and 0 stays free for rows that are not staged.
        staged.rowId = ++lastRowId_;
        list.push_back(std::move(staged));
      }
      // By-type kinds get a second list made from these rows. It is built once here; a later Stage
      // call adds to the plain list alone.
      if (kind == kNewHireByType || kind == kAnnualByType || kind == kAdjustmentByType) StageTypesOf(kind, list);
    }
  }
  if (auto records = member.find("records"); records != member.end()) {
    RequireArrayOfObjects(*records, memberPath + ".records");
    records_.clear();
    for (size_t i = 0; i < records->size(); ++i) {
      records_.push_back(RecordOf((*records)[i], memberPath + ".records[" + std::to_string(i) + "]"));
    }
  }
  if (auto submissions = member.find("submissions"); submissions != member.end()) {
    RequireArray(*submissions, memberPath + ".submissions");
    submissions_.clear();
    // An entry that is not a number becomes -1, which NextAcceptedCount takes as "accept every
    // row".
    for (const auto& count : *submissions) submissions_.push_back(count.is_number() ? count.get<int32_t>() : -1);
    // A new plan starts from its first count, however many submissions were made under the old
    // one.
    submissionsMade_ = 0;
  }
  declaresByPerson_ = FlagOr(member, "declaresByPerson", declaresByPerson_);
  declaresByType_ = FlagOr(member, "declaresByType", declaresByType_);
  checksDuplicateMonths_ = FlagOr(member, "checksDuplicateMonths", checksDuplicateMonths_);
  if (member.contains("earliestMonth")) earliestMonth_ = rtl::JsonMemberText(member, "earliestMonth");
}

void WageStore::LoadTypeSettings(const nlohmann::json& member, const std::string& memberPath) {
  if (auto limits = member.find("typeWageLimits"); limits != member.end()) {
    RequireObject(*limits, memberPath + ".typeWageLimits");
    typeWageLimits_.clear();
    for (const auto& [code, range] : limits->items()) {
      RequireObject(range, memberPath + ".typeWageLimits." + code);
      // A side that is left out becomes -1, which WageTypeEntryItem::Contains treats as no limit
      // on that side.
      typeWageLimits_[code] = {AmountOf(range, "lower"), AmountOf(range, "upper")};
    }
  }
  if (auto codes = member.find("organCodes"); codes != member.end()) {
    RequireArray(*codes, memberPath + ".organCodes");
    organCodes_.clear();
    for (const auto& code : *codes) organCodes_.push_back(rtl::JsonValueText(code));
  }
  if (auto codes = member.find("typeCodes"); codes != member.end()) {
    RequireArray(*codes, memberPath + ".typeCodes");
    typeCodes_.clear();
    for (const auto& code : *codes) typeCodes_.push_back(rtl::JsonValueText(code));
  }
  if (auto fees = member.find("feeChoices"); fees != member.end()) {
    RequireObject(*fees, memberPath + ".feeChoices");
    feeChoices_.clear();
    for (const auto& [code, choices] : fees->items()) {
      RequireArrayOfObjects(choices, memberPath + ".feeChoices." + code);
      for (const auto& choice : choices) {
        // The map entry comes into being with the first choice, so a code with an empty array has
        // none and its fee options offer no choices.
        feeChoices_[code].push_back({rtl::JsonMemberText(choice, "key"), rtl::JsonMemberText(choice, "first"), rtl::JsonMemberText(choice, "second")});
      }
    }
  }
  showsFeeAmounts_ = FlagOr(member, "showsFeeAmounts", showsFeeAmounts_);
}

// The staged rows of the kind as by-type persons: every insured entry takes the row's wage and months.
void WageStore::StageTypesOf(const std::string& kind, const std::vector<WageRow>& rows) {
  // Replaces the kind's by-type persons, including any added through StageTypes.
  auto& persons = stagedTypes_[kind];
  persons.clear();
  for (const WageRow& row : rows) {
    WageTypePerson person = TypePersonOf(row);
    person.person.rowId = row.rowId;
    for (WageTypeEntry& entry : person.entries) {
      // Entries of types the person is not insured in keep the amount -1 and empty months.
      if (entry.insured != 1) continue;
      entry.wage = row.newWage;
      entry.monthFrom = row.monthFrom;
      entry.monthTo = row.monthTo;
    }
    persons.push_back(std::move(person));
  }
}

// Entries follow the order of the configured codes, not the person's. With codes 110 and 210 and a
// person insured in 110 only, the result has two entries, the first with insured 1 and the second
// with 0.
WageTypePerson WageStore::TypePersonOf(const WageRow& person) const {
  WageTypePerson typed{person, {}, {}};
  for (const std::string& code : typeCodes_) {
    WageTypeEntry entry;
    entry.typeCode = code;
    const auto& insured = person.insuredTypes;
    entry.insured = insured.empty() || std::find(insured.begin(), insured.end(), code) != insured.end() ? 1 : 0;
    entry.oldWage = person.oldWage;
    if (auto choices = feeChoices_.find(code); choices != feeChoices_.end()) {
      // Both shares start with the same choices and with no key selected.
      entry.unitFee.choices = choices->second;
      entry.personalFee.choices = choices->second;
    }
    if (auto limits = typeWageLimits_.find(code); limits != typeWageLimits_.end()) {
      std::tie(entry.lowerLimit, entry.upperLimit) = limits->second;
    }
    typed.entries.push_back(std::move(entry));
  }
  for (const std::string& code : organCodes_) {
    WageTypeEntry organ;
    organ.typeCode = code;
    auto wage = person.organWages.find(code);
    // For organs, having a wage under the code is what counts as insured; there is no "empty means
    // all" rule as there is for the types.
    organ.insured = wage != person.organWages.end() ? 1 : 0;
    organ.wage = organ.insured == 1 ? wage->second : kNoAmount;
    typed.organEntries.push_back(std::move(organ));
  }
  return typed;
}

// The person comes by value, so the new id and the cleared error reason do not touch the caller's
// copy. Nothing is added to the kind's plain rows.
int64_t WageStore::StageTypes(const std::string& kind, WageTypePerson person) {
  person.person.rowId = ++lastRowId_;
  person.person.errorReason.clear();
  stagedTypes_[kind].push_back(std::move(person));
  return lastRowId_;
}

int64_t WageStore::Stage(const std::string& kind, WageRow row) {
  row.rowId = ++lastRowId_;
  row.errorReason.clear();
  staged_[kind].push_back(std::move(row));
  return lastRowId_;
}

// An unknown kind gets an empty list through operator[] and so gives null. The pointer holds only
// until rows of this kind are added, removed or reloaded.
WageRow* WageStore::FindStaged(const std::string& kind, int64_t rowId) {
  auto& rows = staged_[kind];
  auto found = std::find_if(rows.begin(), rows.end(), [&](const WageRow& row) { return row.rowId == rowId; });
  return found != rows.end() ? &*found : nullptr;
}

std::string WageStore::ImportTemplate(const std::string& kind) const {
  // Every kind reads and writes the same wage-file layout; the annual and adjustment kinds by person have
  // templates of their own that say the months stay empty, the by-type kinds share the new hires'.
  if (kind == kAnnualByPerson) return importTemplateFolder_ + kAnnualImportTemplate;
  if (kind == kAdjustmentByPerson) return importTemplateFolder_ + kAdjustmentImportTemplate;
  for (const char* withTemplate : {kNewHireByPerson, kNewHireByType, kAnnualByType, kAdjustmentByType}) {
    if (kind == withTemplate) return importTemplateFolder_ + kNewHireImportTemplate;
  }
  // A kind without a template gives an empty text, not the bare folder.
  return "";
}

const WageRow* WageStore::FindPerson(const std::string& personId) const {
  auto found = std::find_if(persons_.begin(), persons_.end(),
                            [&](const WageRow& person) { return person.personId == personId; });
  return found != persons_.end() ? &*found : nullptr;
}

// AddRecord inserts at the front and moves the others along, so a pointer from here must not be
// kept across it.
WageRecord* WageStore::FindRecord(const std::string& yblsh) {
  auto found = std::find_if(records_.begin(), records_.end(),
                            [&](const WageRecord& record) { return record.yblsh == yblsh; });
  return found != records_.end() ? &*found : nullptr;
}

// Each call uses up one planned count, and a count is capped at the rows submitted. With the plan
// [3], a first submission of 5 rows accepts 3 and a second of 5 accepts all 5; a first one of 2
// rows would accept 2.
int32_t WageStore::NextAcceptedCount(int32_t rows) {
  if (submissionsMade_ >= submissions_.size()) return rows;
  int32_t planned = submissions_[submissionsMade_++];
  return planned < 0 ? rows : std::min(planned, rows);
}

std::string WageStore::AddRecord(int32_t type, int32_t mode, const std::vector<WageRow>& accepted) {
  WageRecord record;
  double now = rtl::Now();
  // The serial at the end keeps the keys of two records made within the same second apart.
  record.yblsh = "WG" + rtl::FormatDateTime("yyyymmddhhnnss", now) + std::to_string(++lastSerial_);
  record.declareTime = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", now);
  record.type = type;
  record.mode = mode;
  record.employeeCount = static_cast<int32_t>(accepted.size());
  // An empty result marks each person as in process. The by-type details stay empty, and both fees
  // are unset.
  for (const WageRow& row : accepted) record.persons.push_back({row, "", "", "", kNoAmount, kNoAmount});
  records_.insert(records_.begin(), std::move(record));
  // The local record has been moved from, so its key is read back from the list.
  return records_.front().yblsh;
}

// An empty condition lets every row pass. Name and id number match on a part of the text, the id
// number regardless of case; person, group, id type and month must be equal. The remaining filter
// fields are not looked at here.
bool RowMatches(const WageRow& row, const WageFilter& filter) {
  if (!filter.personId.empty() && row.personId != filter.personId) return false;
  if (!filter.groupId.empty() && row.groupId != filter.groupId) return false;
  if (!filter.name.empty() && rtl::Pos(filter.name, row.name) == 0) return false;
  if (!filter.idNumber.empty() && rtl::Pos(rtl::UpperCase(filter.idNumber), rtl::UpperCase(row.idNumber)) == 0) {
    return false;
  }
  if (!filter.idType.empty() && row.idType != filter.idType) return false;
  if (!filter.monthFrom.empty() && row.monthFrom != filter.monthFrom) return false;
  // 1 keeps rows without a new wage, 0 keeps rows that have one, and -1 keeps both: a row with
  // 5000 passes 0 and fails 1.
  if (filter.noWage == 1 && row.newWage != kNoAmount) return false;
  if (filter.noWage == 0 && row.newWage == kNoAmount) return false;
  return true;
}

// Only the page's rows are copied, each once: a page of a large staging copies no other row.
std::vector<const WageRow*> PageRowsOf(const std::vector<WageRow>& rows, const WageFilter& filter) {
  const bool paged = filter.pageNo >= 1 && filter.pageSize >= 1;
  // Page 2 of size 10 skips the first 10 matches and takes the next 10. The factors are widened
  // before multiplying so that large page numbers do not overflow int32_t.
  const size_t first = paged ? static_cast<size_t>(filter.pageNo - 1) * static_cast<size_t>(filter.pageSize) : 0;
  const size_t limit = paged ? static_cast<size_t>(filter.pageSize) : rows.size();
  std::vector<const WageRow*> page;
  // Bounded by the row count, so a huge page size reserves no more than could be filled.
  page.reserve(std::min(limit, rows.size()));
  size_t matched = 0;
  for (const WageRow& row : rows) {
    if (page.size() == limit) break;
    // The match test must come first: only matching rows may advance the counter, since the page
    // offset counts matches and not rows.
    if (RowMatches(row, filter) && matched++ >= first) page.push_back(&row);
  }
  return page;
}

std::vector<WageRow> PageOf(const std::vector<WageRow>& rows, const WageFilter& filter) {
  const std::vector<const WageRow*> found = PageRowsOf(rows, filter);
  std::vector<WageRow> page;
  page.reserve(found.size());
  for (const WageRow* row : found) page.push_back(*row);
  return page;
}

size_t CountOf(const std::vector<WageRow>& rows, const WageFilter& filter) {
  return static_cast<size_t>(
      std::count_if(rows.begin(), rows.end(), [&filter](const WageRow& row) { return RowMatches(row, filter); }));
}

}  // namespace host
