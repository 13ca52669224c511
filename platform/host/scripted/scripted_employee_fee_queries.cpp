/*
 * Serves paged fee queries from two JSON arrays loaded from the scenario, acceptance records and
 * wages. Each query builds its argument list first, then either takes the script's answer or
 * records the call and works on the arrays. Acceptance pages move by continuation values that the
 * caller hands back, whereas wage pages are computed afresh from a page number. Counting and
 * listing wages share one match test, so the unscripted total agrees with the rows that the pages
 * deliver.
 */
#include "host/scripted/scripted_employee_fee_queries.h"

#include <algorithm>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

nlohmann::json WageArguments(int32_t page, int32_t pageSize, const JfgzCondition& condition) {
  return {page,           pageSize,       condition.zjlx,    condition.zjhm, condition.xm,
          condition.dwbh, condition.sbjbjg, condition.groupId, condition.yxqq, condition.yxqz};
}

// An absent key gives an empty array, while a present one must be an array of objects. The path
// passed on names the exact spot in the scenario, such as memberPath + ".wages".
nlohmann::json Objects(const nlohmann::json& member, const char* key, const std::string& memberPath) {
  auto found = member.find(key);
  if (found == member.end()) return nlohmann::json::array();
  RequireArrayOfObjects(*found, memberPath + "." + key);
  return *found;
}

}  // namespace

void ScriptedEmployeeFeeQueries::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"acceptance", "wages"});
  acceptance_ = Objects(member, "acceptance", memberPath);
  wages_ = Objects(member, "wages", memberPath);
}

bool ScriptedEmployeeFeeQueries::FetchJfdjJsqkPage(const std::string& djxh, int64_t& continuation1,
                                                   int64_t& continuation2, nlohmann::json& records,
                                                   std::string& error, IProgressView* progress, int32_t pageSize) {
  // Taken before the continuation values change, so the journal shows the position the caller
  // asked for.
  const nlohmann::json arguments = {djxh, continuation1, continuation2, pageSize};
  if (script_.Scripted("FetchJfdjJsqkPage")) {
    const ScriptStep step = script_.Answer("FetchJfdjJsqkPage", arguments);
    error = step.error;
    // A scripted failure leaves records and both continuation values as they were, so the caller
    // can ask for the same page again.
    if (!step.Succeeded()) return false;
    records = step.Out("records").is_array() ? step.Out("records") : nlohmann::json::array();
    continuation1 += static_cast<int64_t>(records.size());
    ++continuation2;
    return true;
  }
  script_.Record("FetchJfdjJsqkPage", arguments);
  records = nlohmann::json::array();
  const int64_t total = static_cast<int64_t>(acceptance_.size());
  // Clamping keeps both ends inside the array. With 5 records, page size 2 and position 4, first
  // is 4 and end is min(6, 5) = 5, so one record is returned and the next position is 5. A further
  // call returns true with an empty array, which marks the end.
  const int64_t first = std::clamp<int64_t>(continuation1, 0, total);
  const int64_t end = std::min<int64_t>(first + std::max(pageSize, 0), total);
  for (int64_t index = first; index < end; ++index) records.push_back(acceptance_[static_cast<size_t>(index)]);
  continuation1 = end;
  ++continuation2;
  if (progress != nullptr) progress->SetPosition(100);
  return true;
}

// All the conditions must hold together, and an empty text or a group of -1 leaves its condition
// out.
bool ScriptedEmployeeFeeQueries::Matches(const nlohmann::json& wage, const JfgzCondition& condition) const {
  const auto differs = [&wage](const std::string& chosen, const char* key) {
    return !chosen.empty() && chosen != rtl::JsonMemberText(wage, key);
  };
  if (differs(condition.dwbh, "dwsbbm") || differs(condition.sbjbjg, "sbjbjgdm") ||
      differs(condition.zjlx, "zjlx") || differs(condition.zjhm, "zjhm")) {
    return false;
  }
  if (!condition.xm.empty() && rtl::JsonMemberText(wage, "xm").find(condition.xm) == std::string::npos) return false;
  if (condition.groupId != -1 && RowNumber(wage, "fzid") != condition.groupId) return false;
  // The first seven characters cut a date to its month, and year-month text of fixed width sorts
  // in time order. With a condition of "2023-03", a wage starting "2023-02-01" becomes "2023-02"
  // and is rejected. The wage's period has to lie within the asked range, as overlapping it is not
  // enough.
  if (!condition.yxqq.empty() && rtl::Copy(rtl::JsonMemberText(wage, "yxqq"), 1, 7) < condition.yxqq) return false;
  return condition.yxqz.empty() || rtl::Copy(rtl::JsonMemberText(wage, "yxqz"), 1, 7) <= condition.yxqz;
}

int32_t ScriptedEmployeeFeeQueries::CountJfgzxx(std::string& error, int32_t page, int32_t pageSize,
                                                const JfgzCondition& condition) {
  const nlohmann::json arguments = WageArguments(page, pageSize, condition);
  if (script_.Scripted("CountJfgzxx")) {
    const ScriptStep step = script_.Answer("CountJfgzxx", arguments);
    error = step.error;
    return step.Number();
  }
  script_.Record("CountJfgzxx", arguments);
  error.clear();
  // Counts the matches over all pages; page and pageSize only go into the recorded arguments.
  return static_cast<int32_t>(
      std::count_if(wages_.begin(), wages_.end(), [&](const nlohmann::json& wage) { return Matches(wage, condition); }));
}

bool ScriptedEmployeeFeeQueries::QueryJfgzxx(nlohmann::json& records, std::string& error, int32_t page,
                                             int32_t pageSize, const JfgzCondition& condition) {
  const nlohmann::json arguments = WageArguments(page, pageSize, condition);
  if (script_.Scripted("QueryJfgzxx")) {
    const ScriptStep step = script_.Answer("QueryJfgzxx", arguments);
    error = step.error;
    if (step.Succeeded()) records = step.Out("records");
    return step.Succeeded();
  }
  script_.Record("QueryJfgzxx", arguments);
  error.clear();
  records = nlohmann::json::array();
  // Pages count from 1, and lower numbers are read as the first page. Page 3 of size 20 skips 2 *
  // 20 = 40 matches. The 64-bit product keeps large page numbers from overflowing.
  const int64_t first = static_cast<int64_t>(std::max(page - 1, 0)) * std::max(pageSize, 0);
  int64_t matched = 0;
  for (const nlohmann::json& wage : wages_) {
    if (!Matches(wage, condition)) continue;
    // Only matching wages advance the position, so pages stay full however the matches are
    // scattered. A page beyond the last match is empty and still succeeds.
    if (matched++ < first) continue;
    // Tested before adding, so a page size of zero or less yields no rows.
    if (static_cast<int64_t>(records.size()) >= pageSize) break;
    records.push_back(wage);
  }
  return true;
}

}  // namespace host
