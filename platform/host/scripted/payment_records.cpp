/*
 * Keeps the payment records in one JSON array, in the order they were first saved. Save merges by
 * voucher key and SetState changes records in place, while Count and Query both go through
 * Matching and so agree on what a condition selects. Query results are copies: changing one does
 * not touch the store.
 */
#include "host/scripted/payment_records.h"

#include <algorithm>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

std::string RecordKey(const nlohmann::json& record) {
  return rtl::JsonMemberText(record, "yzpzxh") + "\x1f" + rtl::JsonMemberText(record, "yzpzmxxh");
}

std::string Bound(const nlohmann::json& condition, const char* member) {
  return condition.is_object() ? rtl::JsonMemberText(condition, member) : std::string();
}

// Both bounds are inclusive and an empty one is open, while an empty value fails any bound that is
// set. The comparison is by text, which follows date order only when both sides have the same
// fixed-width form, year first.
bool InRange(const std::string& value, const std::string& from, const std::string& to) {
  if (!from.empty() && (value.empty() || value < from)) return false;
  if (!to.empty() && (value.empty() || value > to)) return false;
  return true;
}

bool PaymentMatches(const nlohmann::json& record, const nlohmann::json& condition) {
  if (!InRange(rtl::JsonMemberText(record, "skssqq"), Bound(condition, "skssqq"), "")) return false;
  if (!InRange(rtl::JsonMemberText(record, "skssqz"), "", Bound(condition, "skssqz"))) return false;
  // The time of day is cut off because a longer text sorts after the bare date it starts with: a
  // payment made during the last day of the range would otherwise fall outside it.
  return InRange(rtl::JsonMemberText(record, "jksj").substr(0, 10), Bound(condition, "jfrqq"), Bound(condition, "jfrqz"));
}

int32_t PaymentState(const nlohmann::json& record) { return static_cast<int32_t>(RowNumber(record, "jkzt")); }

}  // namespace

void PaymentRecords::Save(const nlohmann::json& records) {
  if (!records.is_array()) return;
  for (const nlohmann::json& record : records) {
    if (!record.is_object()) continue;
    // The search includes records added earlier in this call, so of two with the same key in one
    // batch the later wins, in the earlier one's place.
    auto kept = std::find_if(records_.begin(), records_.end(),
                             [&record](const nlohmann::json& old) { return RecordKey(old) == RecordKey(record); });
    if (kept != records_.end())
      *kept = record;
    else
      records_.push_back(record);
  }
}

nlohmann::json PaymentRecords::Matching(const nlohmann::json& condition) const {
  nlohmann::json matching = nlohmann::json::array();
  for (const nlohmann::json& record : records_) {
    if (PaymentMatches(record, condition)) matching.push_back(record);
  }
  return matching;
}

int32_t PaymentRecords::Count(const nlohmann::json& condition) const {
  return static_cast<int32_t>(Matching(condition).size());
}

nlohmann::json PaymentRecords::Query(const nlohmann::json& condition, int32_t page, int32_t size) const {
  nlohmann::json matching = Matching(condition);
  if (page < 1 || size < 1) return matching;
  nlohmann::json shown = nlohmann::json::array();
  // Page 2 of size 10 starts at index 10; with 15 matches it gives 5 records, and a page past the
  // end gives an empty array.
  const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
  for (size_t index = first; index < matching.size() && index < first + static_cast<size_t>(size); ++index) {
    shown.push_back(matching[index]);
  }
  return shown;
}

nlohmann::json PaymentRecords::WithStates(int32_t channel, const nlohmann::json& states) const {
  nlohmann::json found = nlohmann::json::array();
  for (const nlohmann::json& record : records_) {
    // States that are not an array let no record through, so the result is empty rather than
    // unfiltered.
    if (static_cast<int32_t>(RowNumber(record, "jkfs")) != channel || !states.is_array()) continue;
    const bool listed = std::any_of(states.begin(), states.end(), [&record](const nlohmann::json& state) {
      // Entries that are not whole numbers, such as the text "3", match nothing.
      return state.is_number_integer() && state.get<int32_t>() == PaymentState(record);
    });
    if (listed) found.push_back(record);
  }
  return found;
}

bool PaymentRecords::SetState(const std::string& dzsphm, const std::string& zsjgDm, int32_t state,
                              const std::string* message) {
  bool found = false;
  for (nlohmann::json& record : records_) {
    // The loop does not stop at the first match: every record with this slip number, and the
    // authority if one is given, is changed.
    if (rtl::JsonMemberText(record, "dzsphm") != dzsphm || (!zsjgDm.empty() && rtl::JsonMemberText(record, "zsjgDm") != zsjgDm)) continue;
    record["jkzt"] = state;
    if (message != nullptr) record["sbyy"] = *message;
    found = true;
  }
  return found;
}

}  // namespace host
