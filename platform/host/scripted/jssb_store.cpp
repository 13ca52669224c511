/*
 * Holds declaration records as JSON in memory and answers paged queries, counts, summaries, saves
 * and deletions from them. Load fills the list sorted by "id", and Save relies on that order,
 * taking the next ID from the last record. Query leaves out the "mxlb" details, which Details
 * returns for one ID.
 */
#include "host/scripted/jssb_store.h"

#include <algorithm>
#include <set>

#include "host/scripted/scenario_member.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr const char* kConditionKeys[] = {"swjgdm", "jsnf", "sbzt"};

// A declaration stands once submitted (awaiting feedback or accepted) and while a void of it is pending or
// has failed; one not yet submitted (-1), refused (2) or voided (4) is not a settled declaration.
bool DeclarationStands(const std::string& sbzt) {
  return sbzt == "0" || sbzt == "1" || sbzt == "3" || sbzt == "5";
}

bool Matches(const nlohmann::json& record, const nlohmann::json& condition) {
  if (!condition.is_object()) return true;
  for (const char* key : kConditionKeys) {
    // A key absent from the condition restricts nothing, but a key present with empty text is
    // still compared.
    if (condition.contains(key) && rtl::JsonMemberText(record, key) != rtl::JsonMemberText(condition, key)) return false;
  }
  return true;
}

// -1 stands for a missing or non-integer ID. Load refuses any negative result, and Save takes it
// as a new record.
int64_t IdOf(const nlohmann::json& record) {
  const auto id = record.find("id");
  return id != record.end() && id->is_number_integer() ? id->get<int64_t>() : -1;
}

// Works on a copy taken by value, so the stored record keeps its details.
nlohmann::json WithoutDetails(nlohmann::json record) {
  record.erase("mxlb");
  return record;
}

}  // namespace

void JssbStore::Load(const nlohmann::json& member, const std::string& memberPath) {
  // Both members are optional; an absent one leaves what is already held.
  if (auto records = member.find("records"); records != member.end()) {
    RequireArrayOfObjects(*records, memberPath + ".records");
    records_.clear();
    for (size_t index = 0; index < records->size(); ++index) {
      const nlohmann::json& record = (*records)[index];
      if (IdOf(record) < 0) throw rtl::Exception(memberPath + ".records[" + std::to_string(index) + "].id must be a whole number");
      records_.push_back(record);
    }
    std::ranges::sort(records_, {}, IdOf);
  }
  if (auto details = member.find("initData"); details != member.end()) {
    RequireArrayOfObjects(*details, memberPath + ".initData");
    initData_ = *details;
  }
}

nlohmann::json JssbStore::Query(const nlohmann::json& condition, int32_t page, int32_t size) const {
  nlohmann::json found = nlohmann::json::array();
  const bool all = page < 1 || size < 1;
  // Page 2 of size 2 starts at 2 and takes matches 2 and 3. The 64-bit product keeps large pages
  // from overflowing.
  const int64_t first = all ? 0 : static_cast<int64_t>(page - 1) * size;
  int64_t index = 0;
  for (const nlohmann::json& record : records_) {
    if (!Matches(record, condition)) continue;
    if (all || (index >= first && index < first + size)) found.push_back(WithoutDetails(record));
    // Counts matching records only, so pages are cut from the filtered list.
    ++index;
  }
  return found;
}

int32_t JssbStore::Count(const nlohmann::json& condition) const {
  return static_cast<int32_t>(std::ranges::count_if(records_, [&](const nlohmann::json& r) { return Matches(r, condition); }));
}

bool JssbStore::Details(const std::string& id, nlohmann::json& details) const {
  for (const nlohmann::json& record : records_) {
    // IDs are compared as text: "7" finds record 7, "07" does not. A record without "mxlb" still
    // succeeds, with an empty array.
    if (std::to_string(IdOf(record)) != id) continue;
    details = record.value("mxlb", nlohmann::json::array());
    return true;
  }
  return false;
}

nlohmann::json JssbStore::TaxOffices() const {
  nlohmann::json list = nlohmann::json::array();
  std::set<std::string> seen;
  for (const nlohmann::json& record : records_) {
    const std::string code = rtl::JsonMemberText(record, "swjgdm");
    // The set only filters repeats; the list follows the records' ID order.
    if (seen.insert(code).second) list.push_back({{"swjgdm", code}});
  }
  return list;
}

nlohmann::json JssbStore::Years() const {
  // Descending text order puts "2024" before "2023".
  std::set<std::string, std::greater<>> years;
  for (const nlohmann::json& record : records_) years.insert(rtl::JsonMemberText(record, "jsnf"));
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& year : years) list.push_back({{"jsnf", year}});
  return list;
}

int32_t JssbStore::OfficesDeclared(const std::string& year) const {
  std::set<std::string> offices;
  for (const nlohmann::json& record : records_) {
    if (rtl::JsonMemberText(record, "jsnf") == year && DeclarationStands(rtl::JsonMemberText(record, "sbzt"))) {
      // A set, so several standing declarations of one office in the year count once.
      offices.insert(rtl::JsonMemberText(record, "swjgdm"));
    }
  }
  return static_cast<int32_t>(offices.size());
}

bool JssbStore::Save(nlohmann::json& main) {
  if (!main.is_object()) return false;
  const int64_t id = IdOf(main);
  if (id < 0) {
    // The ID is written into the caller's object before the copy is stored, so the caller learns
    // it: 1 for an empty store, 8 after a last ID of 7. Appending the highest ID keeps the list
    // sorted.
    main["id"] = records_.empty() ? 1 : IdOf(records_.back()) + 1;
    records_.push_back(main);
    return true;
  }
  auto kept = std::ranges::find(records_, id, IdOf);
  // An ID that is given but not stored is refused rather than added.
  if (kept == records_.end()) return false;
  *kept = main;
  return true;
}

bool JssbStore::Delete(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    // Every ID is checked before anything is erased, so one unknown ID leaves all records in
    // place. An empty list succeeds and removes nothing.
    if (std::ranges::none_of(records_, [&](const nlohmann::json& r) { return std::to_string(IdOf(r)) == id; })) return false;
  }
  std::erase_if(records_, [&](const nlohmann::json& r) { return std::ranges::count(ids, std::to_string(IdOf(r))) > 0; });
  return true;
}

}  // namespace host
