// The scripted manager's batch-deduction lists: rows downloaded by the script's SyncPkqc, kept in the store
// by SavePkqc (a row of the same "ysbxh" and "xh" replaced), counted and paged by condition, voided as the
// script's ZfPkqc answers and marked void in the store for the rows it voided.

#include <algorithm>

#include "host/scripted/pkqc_cursor.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Identity of a row for both SavePkqc, which replaces on it, and UpdatePkqcZt, which marks on it;
// the two must keep using the same test.
bool SameRow(const nlohmann::json& a, const nlohmann::json& b) {
  return rtl::JsonMemberText(a, "ysbxh") == rtl::JsonMemberText(b, "ysbxh") && rtl::JsonMemberText(a, "xh") == rtl::JsonMemberText(b, "xh");
}

// An empty condition member matches any row; the periods bound the row's own period on either side.
bool PkqcRowMatches(const nlohmann::json& row, const nlohmann::json& condition) {
  auto wanted = [&](const char* key) { return condition.is_object() ? rtl::JsonMemberText(condition, key) : std::string(); };
  const std::string from = wanted("sFkssqQ");
  const std::string to = wanted("sFkssqZ");
  // Only the first seven characters of the row's period are compared, as text, so a row of
  // "2024-03-15" counts as "2024-03" and passes a bound of "2024-03" on either side. A longer
  // bound such as "2024-03-01" would sort after "2024-03" and shut that row out. A row with an
  // empty period fails a lower bound but passes an upper one.
  if (!from.empty() && rtl::JsonMemberText(row, "fkssqq").substr(0, 7) < from) return false;
  if (!to.empty() && rtl::JsonMemberText(row, "fkssqz").substr(0, 7) > to) return false;
  // Left is the condition's key, right the row's member; the spellings differ, so the pairs can't
  // be merged into one list of names.
  const std::pair<const char*, const char*> equal[] = {{"Pkzt", "pkzt"}, {"dwsbbm", "dwbh"}, {"Sbjbjg", "sbjbjg"}};
  for (const auto& [key, member] : equal) {
    const std::string value = wanted(key);
    if (!value.empty() && rtl::JsonMemberText(row, member) != value) return false;
  }
  return true;
}

// The empty check matters because all_of is true for an empty range: without it a row with no
// result text would be marked void. "0" and "00" pass, "01" does not.
bool AllZeros(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

}  // namespace

// CountPkqc and QueryPkqc both go through here, so the count agrees with the pages; rows are
// copied in stored order.
std::vector<nlohmann::json> ScriptedHdsbMgr::MatchingPkqc(const nlohmann::json& condition) const {
  std::vector<nlohmann::json> rows;
  for (const auto& row : pkqc_) {
    if (PkqcRowMatches(row, condition)) rows.push_back(row);
  }
  return rows;
}

// The store is untouched here; downloaded rows enter it through SavePkqc.
bool ScriptedHdsbMgr::SyncPkqc(const std::string& ssqq, const std::string& ssqz, nlohmann::json& rows,
                               IProgressView*, int32_t) {
  return script_.AnswerJson("SyncPkqc", {ssqq, ssqz}, "rows", rows);
}

bool ScriptedHdsbMgr::SavePkqc(const std::string& djxh, const std::string& ssqq, const std::string& ssqz,
                               const nlohmann::json& rows, std::string& error) {
  // A scripted step replaces the whole operation, so the stored rows stay as they were even when
  // it succeeds.
  if (script_.Scripted("SavePkqc")) return script_.AnswerText("SavePkqc", {djxh, ssqq, ssqz, rows}, "error", error);
  script_.Record("SavePkqc", {djxh, ssqq, ssqz, rows});
  if (!rows.is_array()) return true;
  for (const auto& row : rows) {
    if (!row.is_object()) continue;
    // The search also sees rows added earlier in this call, so of duplicates within one batch the
    // last wins, in the first one's position.
    auto kept = std::find_if(pkqc_.begin(), pkqc_.end(), [&](const nlohmann::json& old) { return SameRow(old, row); });
    if (kept != pkqc_.end()) *kept = row;
    else pkqc_.push_back(row);
  }
  return true;
}

int32_t ScriptedHdsbMgr::CountPkqc(const std::string& djxh, const nlohmann::json& condition) {
  script_.Record("CountPkqc", {djxh, condition});
  return static_cast<int32_t>(MatchingPkqc(condition).size());
}

bool ScriptedHdsbMgr::QueryPkqc(const std::string& djxh, const nlohmann::json& condition, int32_t page, int32_t size,
                                rtl::ComPtr<IPkqcList>& list) {
  script_.Record("QueryPkqc", {djxh, condition, page, size});
  const std::vector<nlohmann::json> rows = MatchingPkqc(condition);
  nlohmann::json shown = nlohmann::json::array();
  // Pages count from 1: page 2 of size 10 over 15 rows takes indexes 10 to 14. A page or size of 0
  // or less gives all rows, and a page past the end leaves first above last and so an empty list.
  const size_t first = page > 0 && size > 0 ? static_cast<size_t>(page - 1) * static_cast<size_t>(size) : 0;
  const size_t last = page > 0 && size > 0 ? std::min(rows.size(), first + static_cast<size_t>(size)) : rows.size();
  for (size_t i = first; i < last; ++i) shown.push_back(rows[i]);
  list = rtl::MakeCom<PkqcCursor>(shown);
  return true;
}

bool ScriptedHdsbMgr::GetZfPkqc(const std::string& djxh, const std::string& ysbxh, int32_t kind, nlohmann::json& rows,
                                std::string& text) {
  script_.Record("GetZfPkqc", {djxh, ysbxh, kind});
  rows = nlohmann::json::array();
  text.clear();
  for (const auto& row : pkqc_) {
    // Rows marked by UpdatePkqcZt drop out here, while CountPkqc and QueryPkqc still include them.
    if (rtl::JsonMemberText(row, "ysbxh") == ysbxh && rtl::JsonMemberText(row, "zfbz") != "Y") rows.push_back(row);
  }
  return true;
}

bool ScriptedHdsbMgr::ZfPkqc(const std::string& djxh, nlohmann::json& rows, std::string& reason, IProgressView*,
                             int32_t) {
  const ScriptStep step = script_.Answer("ZfPkqc", {djxh, rows});
  if (!step.Succeeded()) {
    reason = step.error;
    return false;
  }
  // Without scripted rows the caller's rows stay as sent. The store changes only when they are
  // then passed to UpdatePkqcZt.
  if (!step.Out("rows").is_null()) rows = step.Out("rows");
  return true;
}

bool ScriptedHdsbMgr::UpdatePkqcZt(const std::string& djxh, const nlohmann::json& rows, std::string& error) {
  if (script_.Scripted("UpdatePkqcZt")) return script_.AnswerText("UpdatePkqcZt", {djxh, rows}, "error", error);
  script_.Record("UpdatePkqcZt", {djxh, rows});
  if (!rows.is_array()) return true;
  for (const auto& row : rows) {
    if (!AllZeros(rtl::JsonMemberText(row, "zfclzt"))) continue;
    for (auto& kept : pkqc_) {
      if (SameRow(kept, row)) kept["zfbz"] = "Y";
    }
  }
  return true;
}

// Judges the rows handed in, not the stored ones.
bool ScriptedHdsbMgr::HasKkfbPkqc(const nlohmann::json& rows) {
  script_.Record("HasKkfbPkqc", {rows});
  if (!rows.is_array()) return false;
  return std::any_of(rows.begin(), rows.end(), [](const nlohmann::json& row) { return rtl::JsonMemberText(row, "pkzt") == "02"; });
}

}  // namespace host
