/*
 * Holds declaration records in one JSON array and answers filtered searches and lookups by serial
 * number. Load replaces the array from scenario data and Append adds to its end. Query hands out
 * copies without their detail, while Find gives a pointer into the array, so edits through it show
 * in later queries.
 */
#include "host/scripted/ptqy_records.h"

#include <cctype>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The cast is needed because isalnum is undefined for a negative char, which a byte of non-ASCII
// text can be.
bool CodeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

void SkipBlanks(const std::string& text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

}  // namespace

// Reads one quoted code per round and ends only right after a closing quote and blanks. "'2', '0'"
// gives {0, 2}; "'2'," fails because the round after the comma finds no quote. An empty text and
// an empty code "''" fail too, and repeated codes merge.
std::optional<std::set<std::string>> ParseQuotedCodes(const std::string& text) {
  std::set<std::string> codes;
  size_t at = 0;
  while (true) {
    SkipBlanks(text, at);
    if (at >= text.size() || text[at] != '\'') return std::nullopt;
    const size_t start = ++at;
    while (at < text.size() && CodeChar(text[at])) ++at;
    if (at >= text.size() || text[at] != '\'' || at == start) return std::nullopt;
    codes.insert(text.substr(start, at - start));
    ++at;
    SkipBlanks(text, at);
    if (at == text.size()) return codes;
    if (text[at] != ',') return std::nullopt;
    ++at;
  }
}

void PtqyRecords::Load(const nlohmann::json& member, const std::string& memberPath) {
  auto records = member.find("records");
  if (records == member.end()) return;
  RequireArrayOfObjects(*records, memberPath + ".records");
  records_ = *records;
}

std::optional<nlohmann::json> PtqyRecords::Query(const nlohmann::json& condition) const {
  std::optional<std::set<std::string>> states, payments;
  // A member that is present but empty is malformed and ends the query; only an absent one leaves
  // the filter off.
  if (condition.contains("sbzt") && !(states = ParseQuotedCodes(rtl::JsonMemberText(condition, "sbzt")))) return std::nullopt;
  if (condition.contains("jkzt") && !(payments = ParseQuotedCodes(rtl::JsonMemberText(condition, "jkzt")))) return std::nullopt;
  const std::string from = rtl::JsonMemberText(condition, "sbrqq"), to = rtl::JsonMemberText(condition, "sbrqz");
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : records_) {
    if (states && !states->contains(rtl::JsonMemberText(record, "sbzt0"))) continue;
    if (payments && !payments->contains(rtl::JsonMemberText(record, "jkzt"))) continue;
    // Dates are compared as texts with both ends included. Without the cut, "2024-03-31 10:20"
    // would sort after an end date of "2024-03-31" and be left out.
    const std::string date = rtl::JsonMemberText(record, "sbrq").substr(0, 10);
    if ((!from.empty() && date < from) || (!to.empty() && date > to)) continue;
    nlohmann::json copy = record;
    copy.erase("mx");
    found.push_back(std::move(copy));
  }
  return found;
}

// The pointer leads into the kept array, so it must not be used after an Append or Load, which may
// move or replace the records.
nlohmann::json* PtqyRecords::Find(const std::string& yblsh) {
  for (auto& record : records_) {
    if (rtl::JsonMemberText(record, "yblsh") == yblsh) return &record;
  }
  return nullptr;
}

}  // namespace host
