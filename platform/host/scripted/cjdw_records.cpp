/*
 * Keeps the declaration records in one JSON array and answers filters over it. Load sorts the
 * array by id, and the reads rely on that order. Query and Vouchers share one filter test, while
 * Update and SetPaymentState write into the kept records, so the next query sees the new states.
 * No method but Load adds records: an update for an unknown id changes nothing.
 */
#include "host/scripted/cjdw_records.h"

#include <algorithm>
#include <set>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"

namespace host {

namespace {

std::set<std::string> FilterCodes(const nlohmann::json& filter, const char* key) {
  std::set<std::string> codes;
  for (const std::string& code : rtl::SplitDelimited(rtl::JsonMemberText(filter, key), rtl::DelimitedFormat{})) {
    // Blank pieces are dropped and the rest trimmed, so codes compare as whole texts: a filter of
    // "1" does not match "10".
    if (!rtl::Trim(code).empty()) codes.insert(rtl::Trim(code));
  }
  return codes;
}

bool RecordMatchesFilter(const nlohmann::json& record, const nlohmann::json& filter) {
  for (const char* key : {"sbzt", "jkzt"}) {
    // Only an absent key lifts the condition. A key that is present without any code gives an
    // empty set and matches no record.
    if (!filter.contains(key)) continue;
    const std::set<std::string> codes = FilterCodes(filter, key);
    if (!codes.contains(rtl::JsonMemberText(record, key))) return false;
  }
  if (filter.contains("yzpzxh") && rtl::JsonMemberText(record, "yzpzxh") != rtl::JsonMemberText(filter, "yzpzxh")) return false;
  // Cutting to ten characters drops a time of day, so a record from the last day of the range
  // still counts. Both bounds are inclusive and compared as text, which gives date order only for
  // year-first dates of fixed width.
  const std::string date = rtl::JsonMemberText(record, "sbrq").substr(0, 10);
  const std::string from = rtl::JsonMemberText(filter, "sbrqq"), to = rtl::JsonMemberText(filter, "sbrqz");
  return (from.empty() || date >= from) && (to.empty() || date <= to);
}

}  // namespace

void CjdwRecords::Load(const nlohmann::json& member, const std::string& memberPath) {
  auto records = member.find("records");
  if (records == member.end()) return;
  RequireArrayOfObjects(*records, memberPath + ".records");
  records_ = *records;
  // The stable sort keeps the data's order among records with equal ids.
  std::stable_sort(records_.begin(), records_.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return RowNumber(a, "id") < RowNumber(b, "id");
  });
}

nlohmann::json CjdwRecords::Query(const nlohmann::json& filter) const {
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : records_) {
    if (!RecordMatchesFilter(record, filter)) continue;
    nlohmann::json copy = record;
    // The erase works on a copy, since Details still needs the kept record's rows.
    copy.erase("mxList");
    found.push_back(std::move(copy));
  }
  return found;
}

nlohmann::json CjdwRecords::Vouchers(const nlohmann::json& filter) const {
  nlohmann::json vouchers = nlohmann::json::array();
  for (const auto& record : records_) {
    const std::string voucher = rtl::JsonMemberText(record, "yzpzxh");
    if (RecordMatchesFilter(record, filter) && !voucher.empty()) vouchers.push_back(voucher);
  }
  return vouchers;
}

bool CjdwRecords::Details(int64_t id, nlohmann::json& rows) const {
  for (const auto& record : records_) {
    if (static_cast<int64_t>(RowNumber(record, "id")) != id) continue;
    auto details = record.find("mxList");
    // A record without a detail array still answers true, with an empty array.
    rows = details != record.end() && details->is_array() ? *details : nlohmann::json::array();
    return true;
  }
  return false;
}

void CjdwRecords::Update(const nlohmann::json& record) {
  for (auto& kept : records_) {
    if (rtl::JsonMemberText(kept, "id") != rtl::JsonMemberText(record, "id")) continue;
    // Other members the caller changed do not reach the kept record, and a member missing from the
    // argument keeps its old value.
    for (const char* key : {"sbzt", "jkzt", "code", "message"}) {
      if (record.contains(key)) kept[key] = record[key];
    }
  }
}

bool CjdwRecords::SetPaymentState(const std::string& yzpzxh, const nlohmann::json& answer) {
  bool found = false;
  for (auto& kept : records_) {
    if (rtl::JsonMemberText(kept, "yzpzxh") != yzpzxh || !answer.contains("jkzt")) continue;
    kept["jkzt"] = static_cast<int>(RowNumber(answer, "jkzt"));
    found = true;
  }
  return found;
}

}  // namespace host
