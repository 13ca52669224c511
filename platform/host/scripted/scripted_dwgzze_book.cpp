/*
 * Plays a service for unit total wages from JSON held in memory. In most operations a script,
 * where one exists, answers first; otherwise the call is recorded and worked out from the stored
 * data. A submission changes the stored rows at once and files a record whose details are still in
 * process. FetchResults later settles those details, and the record queries then show the outcome.
 * Each CallJournal has at most one book, kept in a static map behind a mutex.
 */
#include "host/scripted/scripted_dwgzze_book.h"

#include <algorithm>
#include <mutex>

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

using nlohmann::json;

// Row results and record states are separate scales that reuse the same numbers: 3 is a failed row
// but a partly succeeded record. kInProcess is the starting value of both.
constexpr int kInProcess = 1, kSucceeded = 2, kFailed = 3;
constexpr int kRecordAllSucceeded = 2, kRecordPartly = 3, kRecordAllFailed = 4;

// A condition member as text; "" when absent.
std::string Wanted(const json& condition, const char* key) {
  return condition.is_object() ? rtl::JsonMemberText(condition, key) : "";
}

bool MemberMatches(const json& row, const json& condition, const char* key) {
  const std::string wanted = Wanted(condition, key);
  return wanted.empty() || rtl::JsonMemberText(row, key) == wanted;
}

// "2026-12-01 09:00:00" or "2026-12-01" as "20261201".
std::string DayDigits(const std::string& time) {
  std::string digits;
  for (char c : time.substr(0, 10)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Keeps rows whose period overlaps the wanted one, comparing texts, so both sides need the same
// width. A row from 202601 to 202612 matches 202607 to 202706, because 202612 is not below 202607
// and 202601 is not above 202706. The row's sbrq is reduced to digits, while its bounds are
// compared as given, so they need the form 20261201.
bool StoredRowMatches(const json& row, const json& condition) {
  if (!MemberMatches(row, condition, "sbjbjgDm") || !MemberMatches(row, condition, "dwbh")) return false;
  const std::string from = Wanted(condition, "yxqq"), to = Wanted(condition, "yxqz");
  if (!from.empty() && rtl::JsonMemberText(row, "yxqz") < from) return false;
  if (!to.empty() && rtl::JsonMemberText(row, "yxqq") > to) return false;
  const std::string day = DayDigits(rtl::JsonMemberText(row, "sbrq"));
  const std::string dayFrom = Wanted(condition, "sbrqq"), dayTo = Wanted(condition, "sbrqz");
  if (!dayFrom.empty() && day < dayFrom) return false;
  return dayTo.empty() || day <= dayTo;
}

// Both bounds are cut down to days, so an upper bound of 2026-12-01 09:00:00 still admits a record
// from that evening.
bool RecordMatches(const json& record, const json& condition) {
  if (!MemberMatches(record, condition, "zt")) return false;
  const std::string day = DayDigits(rtl::JsonMemberText(record, "tjsj"));
  const std::string from = DayDigits(Wanted(condition, "tjsj_q")), to = DayDigits(Wanted(condition, "tjsj_z"));
  return (from.empty() || day >= from) && (to.empty() || day <= to);
}

json::iterator FindStored(json& rows, const std::string& id) {
  return std::find_if(rows.begin(), rows.end(), [&](const json& row) { return rtl::JsonMemberText(row, "dwgzzeId") == id; });
}

std::mutex& DwgzzeBooksMutex() {
  static std::mutex mutex;
  return mutex;
}

// The key is the journal's address. The shared_ptr in the entry keeps that journal alive, so the
// address cannot pass to another journal while the entry stands. Callers hold DwgzzeBooksMutex.
std::map<const CallJournal*, std::pair<std::shared_ptr<CallJournal>, rtl::ComPtr<ScriptedDwgzzeBook>>>& DwgzzeBooks() {
  static std::map<const CallJournal*, std::pair<std::shared_ptr<CallJournal>, rtl::ComPtr<ScriptedDwgzzeBook>>> books;
  return books;
}

}  // namespace

void ScriptedDwgzzeBook::Load(const json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"unitNumbers", "rows", "records", "details", "failingUnitNumbers"});
  // A list is checked before it is assigned, so a malformed one leaves the old content in place.
  // An absent list also changes nothing, which lets a later load replace just the lists it names.
  auto list = [&](const char* name, json& target) {
    if (auto found = member.find(name); found != member.end()) {
      RequireArrayOfObjects(*found, memberPath + "." + name);
      target = *found;
    }
  };
  list("unitNumbers", unitNumbers_);
  list("rows", rows_);
  list("records", records_);
  if (auto details = member.find("details"); details != member.end()) {
    RequireObject(*details, memberPath + ".details");
    details_.clear();
    for (const auto& [yblsh, rows] : details->items()) {
      RequireArrayOfObjects(rows, memberPath + ".details." + yblsh);
      details_[yblsh] = rows;
    }
  }
  if (auto failing = member.find("failingUnitNumbers"); failing != member.end()) {
    RequireArray(*failing, memberPath + ".failingUnitNumbers");
    // Numbers are added to the set, so those from an earlier load stay in force.
    for (const auto& number : *failing) failingUnitNumbers_.insert(rtl::JsonStringValue(number));
  }
}

// Returns false when the operation has no script; the call is then already recorded, and the
// caller must fill the result from stored data. In that case answer keeps the caller's initial
// true.
bool ScriptedDwgzzeBook::Scripted(const char* operation, const json& arguments, json& out, bool& answer) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, arguments);
    return false;
  }
  answer = script_.AnswerJson(operation, arguments, "list", out);
  return true;
}

void ScriptedDwgzzeBook::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

bool ScriptedDwgzzeBook::GetUnitNumbers(json& list) {
  bool answer = true;
  if (!Scripted("GetUnitNumbers", json::array(), list, answer)) list = unitNumbers_;
  return answer;
}

bool ScriptedDwgzzeBook::LoadUnitNumbers(json& list, IProgressView*) {
  bool answer = true;
  if (!Scripted("LoadUnitNumbers", json::array(), list, answer)) list = unitNumbers_;
  return answer;
}

bool ScriptedDwgzzeBook::QueryTotalWages(const json& condition, json& rows, IProgressView*) {
  bool answer = true;
  if (Scripted("QueryTotalWages", json::array({condition}), rows, answer)) return answer;
  rows = json::array();
  for (const auto& row : rows_) {
    if (StoredRowMatches(row, condition)) rows.push_back(row);
  }
  return true;
}

// The service shows the rows in the order they come: nothing to arrange in this stand-in.
void ScriptedDwgzzeBook::PrepareRows(json& rows, int32_t flags) {
  script_.Record("PrepareRows", json::array({rows.is_array() ? rows.size() : 0, flags}));
}

// The row's czlx selects the change: 1 adds, 2 deletes and 3 replaces. Any other value, or an id
// that is not found for 2 or 3, leaves rows_ alone. The iterator is taken before the add, which
// may invalidate it, but the adding branch does not use it.
void ScriptedDwgzzeBook::ApplySubmitted(const json& row) {
  const int kind = static_cast<int>(RowNumber(row, "czlx"));
  json stored = row;
  stored.erase("czlx");
  stored.erase("xh");
  stored["dwgzze"] = RowNumber(row, "dwgzze");
  stored["sbrq"] = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  auto found = FindStored(rows_, rtl::JsonMemberText(row, "dwgzzeId"));
  if (kind == 1) {
    // Row ids and record numbers draw on one counter: with lastId_ at 4, a submission of one new
    // row yields N5 and then DW6.
    stored["dwgzzeId"] = "N" + std::to_string(++lastId_);
    rows_.push_back(std::move(stored));
  } else if (kind == 2 && found != rows_.end()) {
    rows_.erase(found);
  } else if (kind == 3 && found != rows_.end()) {
    *found = std::move(stored);
  }
}

bool ScriptedDwgzzeBook::SubmitTotalWages(const json& rows, json& results, IProgressView*) {
  bool answer = true;
  if (Scripted("SubmitTotalWages", json::array({rows}), results, answer)) return answer;
  results = json::array();
  json details = json::array();
  for (const auto& row : rows) {
    ApplySubmitted(row);
    json result = {{"sbjbjgDm", rtl::JsonMemberText(row, "sbjbjgDm")}, {"dwbh", rtl::JsonMemberText(row, "dwbh")},
                   {"yxqq", rtl::JsonMemberText(row, "yxqq")},         {"yxqz", rtl::JsonMemberText(row, "yxqz")},
                   {"dwgzze", RowNumber(row, "dwgzze")},   {"czlx", static_cast<int>(RowNumber(row, "czlx"))},
                   {"sbjg", kInProcess},                   {"sbyy", ""}};
    // The caller's copy is taken before the final outcome is attached, so it shows the row only as
    // in process. The prepared failure goes into the details alone, where FetchRecord finds it.
    results.push_back(result);
    if (failingUnitNumbers_.count(rtl::JsonMemberText(row, "dwbh")) != 0) {
      result["finalSbjg"] = kFailed;
      result["finalSbyy"] = "单位编号状态异常";
    }
    details.push_back(std::move(result));
  }
  const std::string yblsh = "DW" + std::to_string(++lastId_);
  details_[yblsh] = std::move(details);
  // Inserting at the front keeps the newest submission first, so it appears on page 1 of
  // QueryRecords.
  records_.insert(records_.begin(), json{{"yblsh", yblsh},
                                         {"tjsj", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now())},
                                         {"mxjls", rows.size()},
                                         {"zt", kInProcess}});
  return true;
}

bool ScriptedDwgzzeBook::QueryRecords(const json& condition, json& records, IProgressView*) {
  bool answer = true;
  if (Scripted("QueryRecords", json::array({condition}), records, answer)) return answer;
  // Raising both values to at least 1 prevents a division by zero below. With pageSize 10 and
  // pageNo 2, matches 10 to 19 are returned, since each divided by 10 gives 1.
  int size = std::max(1, static_cast<int>(RowNumber(condition, "pageSize")));
  int page = std::max(1, static_cast<int>(RowNumber(condition, "pageNo")));
  records = json::array();
  int matched = 0;
  for (const auto& record : records_) {
    if (!RecordMatches(record, condition)) continue;
    if (matched / size == page - 1) records.push_back(record);
    ++matched;
  }
  return true;
}

void ScriptedDwgzzeBook::FetchRecord(json& record) {
  auto found = details_.find(rtl::JsonMemberText(record, "yblsh"));
  if (found == details_.end()) return;
  int succeeded = 0, failed = 0;
  for (auto& row : found->second) {
    // Only rows still in process are settled, so fetching again does not alter an outcome. A row
    // without a prepared failure succeeds.
    if (static_cast<int>(RowNumber(row, "sbjg")) == kInProcess) {
      const int final = static_cast<int>(RowNumber(row, "finalSbjg"));
      row["sbjg"] = final == kFailed ? kFailed : kSucceeded;
      row["sbyy"] = final == kFailed ? rtl::JsonMemberText(row, "finalSbyy") : "";
    }
    (static_cast<int>(RowNumber(row, "sbjg")) == kFailed ? failed : succeeded) += 1;
  }
  failedResults_ = failedResults_ || failed > 0;
  // Two succeeded rows and one failed give 3, partly succeeded. A record with no rows has no
  // failures and so gets 2.
  record["zt"] = failed == 0 ? kRecordAllSucceeded : succeeded == 0 ? kRecordAllFailed : kRecordPartly;
}

bool ScriptedDwgzzeBook::FetchResults(const json& records, json& out, IProgressView*) {
  bool answer = true;
  if (Scripted("FetchResults", json::array({records}), out, answer)) return answer;
  // Cleared once per fetch and then gathered over its records, so HasFailedResults reports on the
  // latest unscripted fetch as a whole.
  failedResults_ = false;
  for (const auto& wanted : records) {
    for (auto& record : records_) {
      if (rtl::JsonMemberText(record, "yblsh") == rtl::JsonMemberText(wanted, "yblsh")) FetchRecord(record);
    }
  }
  return true;
}

bool ScriptedDwgzzeBook::HasFailedResults() {
  if (script_.Scripted("HasFailedResults")) return script_.AnswerFlag("HasFailedResults", json::array());
  script_.Record("HasFailedResults", json::array());
  return failedResults_;
}

bool ScriptedDwgzzeBook::QueryRecordDetails(const json& condition, json& rows, IProgressView*) {
  bool answer = true;
  if (Scripted("QueryRecordDetails", json::array({condition}), rows, answer)) return answer;
  rows = json::array();
  auto found = details_.find(Wanted(condition, "yblsh"));
  if (found == details_.end()) return true;
  for (const auto& row : found->second) {
    bool keep = true;
    for (const char* key : {"sbjbjgDm", "dwbh", "czlx", "sbjg"}) keep = keep && MemberMatches(row, condition, key);
    if (!keep) continue;
    json shown = row;
    // The prepared outcome is removed from the copy, so a row in process does not reveal its
    // result before FetchResults.
    shown.erase("finalSbjg");
    shown.erase("finalSbyy");
    rows.push_back(std::move(shown));
  }
  return true;
}

// A second call with the same journal replaces the earlier book. The reference returned relies on
// the map entry to keep the book alive.
ScriptedDwgzzeBook& MakeDwgzzeBook(const std::shared_ptr<CallJournal>& journal) {
  std::lock_guard lock(DwgzzeBooksMutex());
  auto& entry = DwgzzeBooks()[journal.get()];
  entry = {journal, rtl::MakeCom<ScriptedDwgzzeBook>(journal)};
  return *entry.second.Get();
}

ScriptedDwgzzeBook* DwgzzeBookOf(const CallJournal& journal) {
  std::lock_guard lock(DwgzzeBooksMutex());
  auto found = DwgzzeBooks().find(&journal);
  return found != DwgzzeBooks().end() ? found->second.second.Get() : nullptr;
}

}  // namespace host
