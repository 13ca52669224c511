/*
 * Keeps printed payment vouchers as JSON records in memory and answers queries on them and on the
 * seeded fee lines. A save first passes Allowed, where the script may refuse it, and then goes
 * through Keep, which replaces or appends the record and raises the counter. Queries filter by day
 * through RowsWithin and hand out copies. Load seeds the same members through the same Keep, so
 * seeded and saved records follow one set of rules.
 */
#include "host/scripted/scripted_voucher_store.h"

#include <algorithm>

#include "host/scripted/call_journal.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"

namespace host {

namespace {

// The length of the date that leads a voucher number.
constexpr size_t kDateDigits = 8;

// Year first and zero-padded, so that days compare in date order as plain text, which RowsWithin
// relies on.
std::string Today() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()); }

// The counter a voucher number carries after its date.
int64_t NumberCounter(const std::string& no) {
  // "2024050142" gives 42. The length test keeps substr from throwing on a number shorter than the
  // date; a rest that is no number counts as 0.
  return no.size() > kDateDigits ? rtl::StrToInt64Def(no.substr(kDateDigits), 0) : 0;
}

// Both ends belong to the span.
struct DaySpan {
  std::string first;  // "yyyy-mm-dd"; empty: open
  std::string last;
};

// The rows whose days (the first ten characters of the two members) lie within the span, in order.
nlohmann::json RowsWithin(const nlohmann::json& rows, const DaySpan& span, const char* firstKey, const char* lastKey) {
  nlohmann::json within = nlohmann::json::array();
  for (const auto& row : rows) {
    if (!row.is_object()) continue;
    // Cutting to the day drops a time of day; uncut, "2024-05-31 10:00:00" would sort after
    // "2024-05-31" and fall out of a span ending that day.
    const std::string first = rtl::JsonMemberText(row, firstKey).substr(0, 10);
    const std::string last = rtl::JsonMemberText(row, lastKey).substr(0, 10);
    // The whole row must lie inside: a span from 2024-01-01 to 2024-03-31 keeps a row of February
    // and drops one running from 2024-03-01 to 2024-04-30.
    if ((span.first.empty() || first >= span.first) && (span.last.empty() || last <= span.last)) within.push_back(row);
  }
  return within;
}

// The record of a print without its lines and the print's own state.
nlohmann::json VoucherRecord(const nlohmann::json& voucher) {
  // Works on a copy, so the caller's voucher keeps both members. The voucher must be an object:
  // erasing by key does nothing for an absent key but throws on other JSON types.
  nlohmann::json record = voucher;
  record.erase("success");
  record.erase("errmsg");
  return record;
}

// A voucher as the call journal keeps it: the journal is printed by the host program, so the payer's
// accounts and the signature are masked there (the kept record holds them in full).
nlohmann::json JournalVoucher(const nlohmann::json& voucher) {
  nlohmann::json shown = voucher;
  const auto mask = [](nlohmann::json& object) {
    if (!object.is_object()) return;
    // Only keys that are present are masked, so the journal still shows whether the caller sent
    // them.
    for (const char* key : {"jkzh", "sign"}) {
      if (object.contains(key)) object[key] = "***";
    }
  };
  mask(shown);
  if (auto lines = shown.find("list"); lines != shown.end() && lines->is_array()) {
    for (auto& line : *lines) mask(line);
  }
  return shown;
}

}  // namespace

void ScriptedVoucherStore::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"counter", "records", "lines"});
  if (auto lines = member.find("lines"); lines != member.end() && lines->is_array()) paidLines_ = *lines;
  // The counter is set before the records because Keep raises it: with "41" and a seeded number
  // ending in 43 after its date, the store starts at 43. In the reverse order the seed would set
  // it back to 41.
  if (auto counter = member.find("counter"); counter != member.end()) {
    counter_ = rtl::JsonValueText(*counter);
  }
  if (auto records = member.find("records"); records != member.end() && records->is_array()) {
    records_ = nlohmann::json::array();
    for (const auto& record : *records) Keep(record);
  }
}

// Only the outcome of a scripted step is used here, not its out values; after true the caller
// still does its own work.
bool ScriptedVoucherStore::Allowed(const std::string& operation, nlohmann::json arguments) {
  if (script_.Scripted(operation)) return script_.Answer(operation, std::move(arguments)).Succeeded();
  script_.Record(operation, std::move(arguments));
  return true;
}

// The pointer leads into records_, so it must not be used after a record is appended. A record's
// "id" must be numeric, as value() throws on text.
nlohmann::json* ScriptedVoucherStore::FindRecord(int64_t id) {
  for (auto& record : records_) {
    if (record.value("id", int64_t{0}) == id) return &record;
  }
  return nullptr;
}

void ScriptedVoucherStore::Keep(const nlohmann::json& voucher) {
  nlohmann::json record = VoucherRecord(voucher);
  // Day and count are filled in only when absent, so a seeded record keeps its own.
  if (!record.contains("dysj")) record["dysj"] = Today();
  if (!record.contains("dycs")) record["dycs"] = 1;
  // A known id replaces the earlier record whole, with nothing merged from it.
  nlohmann::json* kept = record.contains("id") ? FindRecord(record.value("id", int64_t{0})) : nullptr;
  if (kept != nullptr) {
    *kept = record;
  } else {
    // A given but unknown id is overwritten. Nothing here removes records, so ids equal positions:
    // the third record gets 3, and 0 is never found.
    record["id"] = static_cast<int64_t>(records_.size()) + 1;
    records_.push_back(record);
  }
  const int64_t used = NumberCounter(rtl::JsonMemberText(voucher, "no"));
  // The counter only rises: at 41, a voucher with counter 40 leaves it and one with 43 makes it
  // "43".
  if (used > rtl::StrToInt64Def(counter_, 0)) counter_ = std::to_string(used);
}

// Goes round Allowed because a scripted step here supplies the lines as well as the outcome.
bool ScriptedVoucherStore::QueryDzjfpz(const nlohmann::json& query, nlohmann::json& lines) {
  if (script_.Scripted("QueryDzjfpz")) return script_.AnswerJson("QueryDzjfpz", {query}, "lines", lines);
  script_.Record("QueryDzjfpz", {query});
  lines = PaidLinesOf(query);
  return true;
}

nlohmann::json ScriptedVoucherStore::PaidLinesOf(const nlohmann::json& query) const {
  return RowsWithin(paidLines_, {rtl::JsonMemberText(query, "fkssqq"), rtl::JsonMemberText(query, "fkssqz")}, "skssqq", "skssqz");
}

// Reading does not advance the counter; two calls without a save between them give the same seed.
bool ScriptedVoucherStore::GetDzjfpzCounter(std::string& seed) {
  if (!Allowed("GetDzjfpzCounter", nlohmann::json::array())) return false;
  seed = counter_;
  return true;
}

bool ScriptedVoucherStore::SaveDzjfpzPdf(const std::string& djxh, const nlohmann::json& voucher,
                                         IProgressView* progress, int32_t step) {
  // Asked before anything is kept, so a refusal leaves records and counter as they were. The
  // journal gets the masked copy, Keep the full voucher.
  if (!Allowed("SaveDzjfpzPdf", {djxh, JournalVoucher(voucher), PointerArgument(progress), step})) return false;
  nlohmann::json printed = voucher;
  // A print always counts as made today, whatever day the voucher carries; SaveDzjfpzPreview
  // leaves a given day alone.
  printed["dysj"] = Today();
  Keep(printed);
  return true;
}

bool ScriptedVoucherStore::SaveDzjfpzPreview(const nlohmann::json& voucher) {
  if (!Allowed("SaveDzjfpzPreview", {JournalVoucher(voucher)})) return false;
  Keep(voucher);
  return true;
}

bool ScriptedVoucherStore::SaveDzjfpzReprint(int64_t id) {
  if (!Allowed("SaveDzjfpzReprint", {id})) return false;
  // The record is changed in place: a count of 1 becomes 2 and the day becomes today, so queries
  // by print day now find it under today.
  nlohmann::json* record = FindRecord(id);
  if (record == nullptr) {
    script_.SetLastError("没有该打印记录");
    return false;
  }
  (*record)["dycs"] = record->value("dycs", 0) + 1;
  (*record)["dysj"] = Today();
  return true;
}

// The print day serves as both ends of the row, so a record matches when that one day lies within
// the query's span.
nlohmann::json ScriptedVoucherStore::Matching(const nlohmann::json& query) const {
  return RowsWithin(records_, {rtl::JsonMemberText(query, "dyrqq"), rtl::JsonMemberText(query, "dyrqz")}, "dysj", "dysj");
}

int32_t ScriptedVoucherStore::CountDzjfpzDyjl(const nlohmann::json& query) {
  if (script_.Scripted("CountDzjfpzDyjl")) return script_.AnswerNumber("CountDzjfpzDyjl", {query});
  script_.Record("CountDzjfpzDyjl", {query});
  return static_cast<int32_t>(Matching(query).size());
}

bool ScriptedVoucherStore::QueryDzjfpzDyjl(const nlohmann::json& query, nlohmann::json& records, int32_t page,
                                           int32_t pageSize) {
  if (!Allowed("QueryDzjfpzDyjl", {query, page, pageSize})) return false;
  const nlohmann::json matching = Matching(query);
  records = nlohmann::json::array();
  // Page 3 of 20 starts at index 40; pages below 1 are read as page 1. A pageSize of -1 starts at
  // 0, and its cast to size_t gives a limit beyond every row, so all rows come back; 0 gives none.
  const size_t first = static_cast<size_t>(std::max(page - 1, 0)) * static_cast<size_t>(std::max(pageSize, 0));
  for (size_t index = first; index < matching.size() && index < first + static_cast<size_t>(pageSize); ++index) {
    nlohmann::json record = matching[index];
    record.erase("list");  // the view asks for the lines when it needs them
    records.push_back(record);
  }
  return true;
}

bool ScriptedVoucherStore::GetDzjfpzDyjlLines(int64_t id, nlohmann::json& lines) {
  if (!Allowed("GetDzjfpzDyjlLines", {id})) return false;
  const nlohmann::json* record = FindRecord(id);
  if (record == nullptr) {
    script_.SetLastError("没有该打印记录");
    return false;
  }
  // A record without lines succeeds with an empty array; only an unknown id fails.
  lines = record->value("list", nlohmann::json::array());
  return true;
}

}  // namespace host
