/*
 * Keeps staged registrations in memory and serves saves, paged queries, key lists and deletions on
 * them. Each call first goes to the script, which may fail it or, for the queries, give the answer
 * itself. Saves then pass through Store, the one place here that assigns ids; reads go through
 * Matching or Find on the same records_. Checks run before changes, so a save or deletion refused
 * for bad input leaves the list as it was, with the reason in the script's last error for
 * GetLastError.
 */
#include "host/scripted/scripted_zgjfdj_mgr.h"

#include <set>
#include <utility>

#include "host/person_key.h"
#include "host/scripted/scenario_member.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The only members a condition filters by; others in it are ignored.
const char* const kRegistrationConditionKeys[] = {"xm", "zjlxDm", "zjhm", "swjgDm", "sjgghdqDm", "czlx"};

// Values are compared as text and must be equal. An empty one sets no limit, and a condition that
// is no object matches every record.
bool MatchesCondition(const nlohmann::json& record, const nlohmann::json& condition) {
  if (!condition.is_object()) return true;
  for (const char* key : kRegistrationConditionKeys) {
    const std::string wanted = rtl::JsonMemberText(condition, key);
    if (!wanted.empty() && rtl::JsonMemberText(record, key) != wanted) return false;
  }
  return true;
}

}  // namespace

nlohmann::json PageOfRows(const nlohmann::json& rows, int32_t page, int32_t size) {
  if (page < 1 || size <= 0) return rows;
  // Page 2 of 50 covers indexes 50 to 99. The casts come before the multiplication so that large
  // pages do not overflow int32_t; a page past the end is empty.
  const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
  nlohmann::json slice = nlohmann::json::array();
  for (size_t index = first; index < rows.size() && index < first + static_cast<size_t>(size); ++index) {
    slice.push_back(rows[index]);
  }
  return slice;
}

void ScriptedZgjfdjMgr::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"records", "submissions"});
  if (auto seeded = member.find("submissions"); seeded != member.end()) {
    RequireArrayOfObjects(*seeded, memberPath + ".submissions");
    submissions_ = *seeded;
    // Read once, so all submissions without a time share the same one.
    const std::string started = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
    for (auto& submission : submissions_) {
      if (!submission.contains("tjsj")) submission["tjsj"] = started;
    }
  }
  auto seeded = member.find("records");
  // Without the member, records_ stays as it is.
  if (seeded == member.end()) return;
  RequireArrayOfObjects(*seeded, memberPath + ".records");
  // Empties the list but leaves lastId_ running, so records of a second Load get fresh ids.
  records_ = nlohmann::json::array();
  Store(nullptr, *seeded);
}

void ScriptedZgjfdjMgr::GetLastError(std::string& text) { text = script_.LastError(); }

// A succeeding step only lets the call go on; the caller then does its own work.
bool ScriptedZgjfdjMgr::Asked(const char* operation, nlohmann::json arguments) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return true;
  }
  return script_.AnswerFlag(operation, std::move(arguments));
}

bool ScriptedZgjfdjMgr::Store(const char* operation, nlohmann::json records) {
  // All records are checked before the first is stored, which makes a save all or nothing: one bad
  // entry among a thousand keeps none and uses up no id.
  for (const auto& record : records) {
    if (!record.is_object()) {
      script_.SetLastError(std::string(operation != nullptr ? operation : "records") + ": 登记记录不是对象");
      return false;
    }
  }
  for (nlohmann::json& record : records) {
    // An id that came with the record is overwritten; ids are text, counted up from lastId_.
    record["id"] = std::to_string(++lastId_);
    // Gives every stored record an array here, so GetRegistrationXzList can return the member
    // unchecked.
    if (!record.contains("xzList") || !record["xzList"].is_array()) record["xzList"] = nlohmann::json::array();
    records_.push_back(std::move(record));
  }
  return true;
}

bool ScriptedZgjfdjMgr::SaveRegistration(const nlohmann::json& record) {
  if (!Asked("SaveRegistration", nlohmann::json::array({record}))) return false;
  return Store("SaveRegistration", nlohmann::json::array({record}));
}

bool ScriptedZgjfdjMgr::SaveRegistrations(const nlohmann::ordered_json& ordered) {
  nlohmann::json records = ordered;  // kept by name, as the manager keeps every record
  // Thousands of records a save: the journal's copy only where the journal keeps or hands on the call.
  const std::shared_ptr<CallJournal>& journal = script_.Journal();
  // Worked out before the records are moved into Store. The journal pointer may be null, hence the
  // first test.
  const bool copied = script_.Scripted("SaveRegistrations") || (journal && journal->Recording());
  // The script is asked before the type check, so a scripted error wins over the message below.
  if (!Asked("SaveRegistrations", copied ? nlohmann::json::array({records}) : nlohmann::json::array())) return false;
  if (!records.is_array()) {
    script_.SetLastError("SaveRegistrations: 登记记录不是数组");
    return false;
  }
  return Store("SaveRegistrations", std::move(records));
}

void ScriptedZgjfdjMgr::QueryRegistrations(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                           int32_t size) {
  if (script_.Scripted("QueryRegistrations")) {
    script_.AnswerJson("QueryRegistrations", {condition, page, size}, "records", records);
    return;
  }
  script_.Record("QueryRegistrations", {condition, page, size});
  records = PageOfRows(Matching(condition), page, size);
}

bool ScriptedZgjfdjMgr::GetRegistrationKeys(const std::string& swjgDm, nlohmann::json& keys) {
  // Emptied before the script is asked, so a failed call leaves no old keys with the caller.
  keys = nlohmann::json::array();
  if (!Asked("GetRegistrationKeys", {swjgDm})) return false;
  std::set<std::string> seen;
  // An empty office code sets no limit and gives the keys of all staged records.
  for (const auto& record : Matching({{"swjgDm", swjgDm}})) {
    const std::string key = PersonKey(rtl::JsonMemberText(record, "xm"), rtl::JsonMemberText(record, "zjlxDm"), rtl::JsonMemberText(record, "zjhm"),
                                      rtl::JsonMemberText(record, "sjgghdqDm"));
    // insert reports whether the key is new, so a person staged twice appears once, at the place
    // of the first record.
    if (seen.insert(key).second) keys.push_back(key);
  }
  return true;
}

nlohmann::json ScriptedZgjfdjMgr::Matching(const nlohmann::json& condition) const {
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : records_) {
    if (MatchesCondition(record, condition)) found.push_back(record);
  }
  return found;
}

// The iterator holds only until records_ is next changed; records_.end() means not found.
nlohmann::json::iterator ScriptedZgjfdjMgr::Find(const std::string& id) {
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (rtl::JsonMemberText(*it, "id") == id) return it;
  }
  return records_.end();
}

bool ScriptedZgjfdjMgr::DeleteRegistrations(const nlohmann::json& ids) {
  if (!Asked("DeleteRegistrations", nlohmann::json::array({ids}))) return false;
  if (!ids.is_array()) {
    script_.SetLastError("DeleteRegistrations: 记录编号不是数组");
    return false;
  }
  // Every id is looked up before any is erased, so one unknown id fails the call with nothing
  // deleted.
  for (const auto& id : ids) {
    const std::string text = rtl::JsonValueText(id);
    if (Find(text) == records_.end()) {
      script_.SetLastError("DeleteRegistrations: 记录" + text + "不存在");
      return false;
    }
  }
  // Each id is searched anew because erasing shifts the later records and invalidates earlier
  // iterators.
  for (const auto& id : ids) records_.erase(Find(rtl::JsonValueText(id)));
  return true;
}

void ScriptedZgjfdjMgr::GetRegistrationXzList(const std::string& id, nlohmann::json& rows) {
  if (script_.Scripted("GetRegistrationXzList")) {
    script_.AnswerJson("GetRegistrationXzList", {id}, "rows", rows);
    return;
  }
  script_.Record("GetRegistrationXzList", {id});
  auto found = Find(id);
  // An unknown id gives an empty array and sets no error.
  rows = found != records_.end() ? (*found)["xzList"] : nlohmann::json::array();
}

}  // namespace host
