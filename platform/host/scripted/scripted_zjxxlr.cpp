/*
 * Keeps records in memory and plays their submission and the voiding of notices from seeded
 * outcomes. SubmitGroup writes results only into the caller's group; they reach records_ when the
 * caller passes them to SaveRecords or SaveRecord. VoidNotice shrinks the list that
 * DownloadVoidable hands out. Some operations can be scripted and then take their whole answer
 * from the script, while the others are just recorded and follow the seeded data.
 */
#include "host/scripted/scripted_zjxxlr.h"

#include <algorithm>

#include "host/scripted/call_journal.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// SaveRecord takes an id of -1 as a record not stored yet.
int64_t RecordId(const nlohmann::json& record) { return static_cast<int64_t>(RowNumber(record, "id")); }

// Moves the bar on from where it stands, so the shares of successive calls add up; callers may
// pass no progress view.
void Advance(IProgressView* progress, int32_t share) {
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
}

}  // namespace

void ScriptedZjxxlr::Load(const nlohmann::json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"mapping", "records", "groupOutcomes", "voidable", "voidOutcomes"});
  LoadArrayOfObjects(member, memberPath, "mapping", mapping_);
  LoadArrayOfObjects(member, memberPath, "records", records_);
  LoadArrayOfObjects(member, memberPath, "groupOutcomes", groupOutcomes_);
  LoadArrayOfObjects(member, memberPath, "voidable", voidable_);
  if (auto outcomes = member.find("voidOutcomes"); outcomes != member.end()) {
    RequireObject(*outcomes, memberPath + ".voidOutcomes");
    voidOutcomes_ = *outcomes;
  }
  // New ids continue after the highest seeded one: with records 3 and 8 the next new record gets
  // 9.
  for (const auto& record : records_) lastId_ = std::max(lastId_, RecordId(record));
}

bool ScriptedZjxxlr::LoadAgencyInsuranceTypes(nlohmann::json& mapping, IProgressView* progress, int32_t share) {
  const nlohmann::json arguments = {PointerArgument(progress), share};
  // The script supplies the mapping itself; the progress moves only on the unscripted path.
  if (script_.Scripted("LoadAgencyInsuranceTypes")) {
    return script_.AnswerJson("LoadAgencyInsuranceTypes", arguments, "mapping", mapping);
  }
  script_.Record("LoadAgencyInsuranceTypes", arguments);
  mapping = mapping_;
  Advance(progress, share);
  return true;
}

// The condition must be an object; both callers check that first. Every member in it filters, so
// an empty value matches only records whose text is empty too.
nlohmann::json ScriptedZjxxlr::Matching(const nlohmann::json& condition) const {
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : records_) {
    bool matches = true;
    for (const auto& [key, value] : condition.items()) {
      const std::string wanted = rtl::JsonValueText(value);
      // "id" excludes instead of selecting: {"id": 5, "dwbh": "X"} finds the other records of X,
      // which lets a caller look for duplicates of record 5. An id that no record has excludes
      // nothing.
      if (key == "id") matches = matches && rtl::JsonMemberText(record, "id") != wanted;
      else matches = matches && rtl::JsonMemberText(record, key.c_str()) == wanted;
    }
    if (matches) found.push_back(record);
  }
  return found;
}

int32_t ScriptedZjxxlr::CountRecords(const nlohmann::json& condition) {
  script_.Record("CountRecords", {condition});
  // -1 tells an unusable condition from one that matches nothing, which gives 0.
  return condition.is_object() ? static_cast<int32_t>(Matching(condition).size()) : -1;
}

bool ScriptedZjxxlr::QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size,
                                  nlohmann::json& records) {
  script_.Record("QueryRecords", {condition, page, size});
  records = nlohmann::json::array();
  if (!condition.is_object()) return false;
  const nlohmann::json found = Matching(condition);
  // Without a valid page and size all matches are returned; otherwise page 2 of 10 gives indexes
  // 10 to 19.
  if (page < 1 || size < 1) {
    records = found;
    return true;
  }
  const size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(size);
  for (size_t i = first; i < found.size() && i < first + static_cast<size_t>(size); ++i) records.push_back(found[i]);
  return true;
}

// The pointer leads into records_ and must not be used after a record is added or removed.
nlohmann::json* ScriptedZjxxlr::Find(int64_t id) {
  for (auto& record : records_) {
    if (RecordId(record) == id) return &record;
  }
  return nullptr;
}

bool ScriptedZjxxlr::DeleteRecord(int64_t id) {
  // A scripted call leaves the kept records alone, even when its step succeeds.
  if (script_.Scripted("DeleteRecord")) return script_.AnswerFlag("DeleteRecord", {id});
  script_.Record("DeleteRecord", {id});
  // The size before and after shows whether a record was removed; an unknown id fails with an
  // error.
  const auto before = records_.size();
  records_.erase(
      std::remove_if(records_.begin(), records_.end(), [&](const nlohmann::json& r) { return RecordId(r) == id; }),
      records_.end());
  if (records_.size() == before) script_.SetLastError("记录不存在");
  return records_.size() != before;
}

bool ScriptedZjxxlr::SubmitGroup(nlohmann::json& group, int32_t& accepted, IProgressView* progress, int32_t share) {
  // Only the two codes and the number of records are journalled, not the records themselves.
  script_.Record("SubmitGroup", {rtl::JsonMemberText(group, "sbjbjgDm"), rtl::JsonMemberText(group, "dwbh"),
                                 group.contains("list") ? group["list"].size() : 0});
  accepted = 0;
  // Moved before the outcome is known, so a refused group uses up its share as well.
  Advance(progress, share);
  // Each entry is a refusal: when both codes match, the group fails with the entry's error,
  // accepted stays 0 and no record is marked.
  for (const auto& outcome : groupOutcomes_) {
    if (rtl::JsonMemberText(outcome, "sbjbjgDm") == rtl::JsonMemberText(group, "sbjbjgDm") && rtl::JsonMemberText(outcome, "dwbh") == rtl::JsonMemberText(group, "dwbh")) {
      script_.SetLastError(rtl::JsonMemberText(outcome, "error"));
      return false;
    }
  }
  if (!group.contains("list") || !group["list"].is_array()) return false;
  // Every record of a group not refused is marked as processed, so a list of three gives accepted
  // 3 and an empty list succeeds with 0.
  for (auto& record : group["list"]) {
    record["zt"] = 1;
    record["cljg"] = "处理成功";
    record["sbyy"] = "";
    ++accepted;
  }
  return true;
}

bool ScriptedZjxxlr::SaveRecords(const nlohmann::json& records) {
  script_.Record("SaveRecords", {records.is_array() ? records.size() : 0});
  if (!records.is_array()) return false;
  for (const auto& record : records) {
    // Replaces kept records by id and adds none; records with an unknown id are passed over and
    // the result is still true.
    if (nlohmann::json* kept = Find(RecordId(record))) *kept = record;
  }
  return true;
}

bool ScriptedZjxxlr::SaveRecord(nlohmann::json& record) {
  // On this path nothing is stored and a new record keeps its id of -1.
  if (script_.Scripted("SaveRecord")) return script_.AnswerFlag("SaveRecord", {rtl::JsonMemberText(record, "id")});
  script_.Record("SaveRecord", {rtl::JsonMemberText(record, "id")});
  if (RecordId(record) == -1) {
    // The id is written to the caller's record before the copy is stored, so both carry it and a
    // later save finds the kept one.
    record["id"] = ++lastId_;
    records_.push_back(record);
    return true;
  }
  nlohmann::json* kept = Find(RecordId(record));
  if (kept == nullptr) {
    script_.SetLastError("记录不存在");
    return false;
  }
  *kept = record;
  return true;
}

bool ScriptedZjxxlr::DownloadVoidable(nlohmann::json& lines, IProgressView* progress, int32_t share) {
  const nlohmann::json arguments = {PointerArgument(progress), share};
  if (script_.Scripted("DownloadVoidable")) return script_.AnswerJson("DownloadVoidable", arguments, "lines", lines);
  script_.Record("DownloadVoidable", arguments);
  // Hands out a copy of what is still voidable, without the notices VoidNotice has removed.
  lines = voidable_;
  Advance(progress, share);
  return true;
}

bool ScriptedZjxxlr::VoidNotice(const std::string& sbywxtbm, const std::string& zjtzlsh, IProgressView* progress,
                                int32_t share) {
  script_.Record("VoidNotice", {sbywxtbm, zjtzlsh, PointerArgument(progress), share});
  Advance(progress, share);
  // Outcomes are keyed by both numbers in this order: zjtzlsh "77" with sbywxtbm "A1" looks up
  // "77/A1". No entry, or one without "error", means success.
  const nlohmann::json outcome = voidOutcomes_.value(zjtzlsh + "/" + sbywxtbm, nlohmann::json::object());
  if (outcome.contains("error")) {
    script_.SetLastError(rtl::JsonMemberText(outcome, "error"));
    return false;
  }
  // Removed so that the next DownloadVoidable no longer offers the notice. Both numbers must
  // match, and a notice that is not in the list succeeds as well.
  voidable_.erase(std::remove_if(voidable_.begin(), voidable_.end(),
                                 [&](const nlohmann::json& line) {
                                   return rtl::JsonMemberText(line, "zjtzlsh") == zjtzlsh && rtl::JsonMemberText(line, "sbywxtbm") == sbywxtbm;
                                 }),
                  voidable_.end());
  return true;
}

}  // namespace host
