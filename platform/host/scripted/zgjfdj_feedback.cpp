// The staged-registration manager's submission records and their results. The tax side's feedback
// marks every employee and insurance row of a record that has no result yet as processed well ("00000")
// unless the scenario gave it one, and completes the record (2), or fails it (3) when a row was refused;
// the employees it processed well are told to the listener (OnRegistered), once per record.

#include "host/progress_view_intf.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_zgjfdj_mgr.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr char kSuccess[] = "00000";
constexpr int kFeedbackAwaited = 1;  // as the submission leaves a record
constexpr int kComplete = 2;
constexpr int kSubmissionFailed = 3;

// An empty code means no result yet and is not a refusal. Such a row therefore matches neither "1"
// nor "2" in MatchesResult, only an unfiltered query.
bool Refused(const nlohmann::json& row) {
  const std::string code = rtl::JsonMemberText(row, "code");
  return !code.empty() && code != kSuccess;
}

// "cljg" "1": processed well; "2": refused; else every row.
bool MatchesResult(const nlohmann::json& row, const std::string& cljg) {
  if (cljg == "1") return rtl::JsonMemberText(row, "code") == kSuccess;
  if (cljg == "2") return Refused(row);
  return true;
}

// Empty condition fields do not filter, and the filled ones must all hold. The document type is
// "zjlx" in the condition but "zjlxDm" in the row.
bool MatchesEmployee(const nlohmann::json& row, const nlohmann::json& condition) {
  const std::string xm = rtl::JsonMemberText(condition, "xm");
  const std::string zjhm = rtl::JsonMemberText(condition, "zjhm");
  const std::string zjlx = rtl::JsonMemberText(condition, "zjlx");
  const std::string czlx = rtl::JsonMemberText(condition, "czlx");
  if (!xm.empty() && rtl::JsonMemberText(row, "xm") != xm) return false;
  if (!zjlx.empty() && rtl::JsonMemberText(row, "zjlxDm") != zjlx) return false;
  if (!zjhm.empty() && rtl::JsonMemberText(row, "zjhm").find(zjhm) == std::string::npos) return false;  // partly typed
  if (!czlx.empty() && rtl::JsonMemberText(row, "czlx") != czlx) return false;
  return MatchesResult(row, rtl::JsonMemberText(condition, "cljg"));
}

// Compares text, which gives time order because SubmitGroup writes "tjsj" as "yyyy-mm-dd hh:nn:ss"
// with the largest unit first. Both bounds are inclusive, and an empty one leaves its side open.
bool WithinDates(const nlohmann::json& record, const nlohmann::json& condition) {
  const std::string time = rtl::JsonMemberText(record, "tjsj");
  const std::string from = rtl::JsonMemberText(condition, "tjsjq");
  const std::string to = rtl::JsonMemberText(condition, "tjsjz");
  return (from.empty() || time >= from) && (to.empty() || time <= to);
}

// Works on a copy: the stored record keeps its "list", which the employee queries still need.
nlohmann::json Summary(const nlohmann::json& record) {
  nlohmann::json summary = record;
  summary.erase("list");
  return summary;
}

// Fills only missing or empty codes, so a refusal set by the scenario survives, and a second run
// changes nothing.
void GiveResults(nlohmann::json& rows) {
  for (auto& row : rows) {
    if (!row.contains("code") || rtl::JsonMemberText(row, "code").empty()) row["code"] = kSuccess;
  }
}

}  // namespace

// The count and the paged query both go through here, so the total and the pages follow the same
// filter. Records come in the order of their submission.
nlohmann::json ScriptedZgjfdjMgr::MatchingSubmissions(const nlohmann::json& condition) const {
  const std::string zt = rtl::JsonMemberText(condition, "zt");
  nlohmann::json found = nlohmann::json::array();
  for (const auto& record : submissions_) {
    if ((zt.empty() || rtl::JsonMemberText(record, "zt") == zt) && WithinDates(record, condition)) found.push_back(Summary(record));
  }
  return found;
}

int32_t ScriptedZgjfdjMgr::CountSubmissions(const nlohmann::json& condition) {
  // A scripted answer takes precedence over the stored records; the call is recorded here only
  // when the answer is worked out from them.
  if (script_.Scripted("CountSubmissions")) return script_.AnswerNumber("CountSubmissions", {condition});
  script_.Record("CountSubmissions", {condition});
  return static_cast<int32_t>(MatchingSubmissions(condition).size());
}

void ScriptedZgjfdjMgr::QuerySubmissions(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                         int32_t size) {
  if (script_.Scripted("QuerySubmissions")) {
    script_.AnswerJson("QuerySubmissions", {condition, page, size}, "records", records);
    return;
  }
  script_.Record("QuerySubmissions", {condition, page, size});
  records = PageOfRows(MatchingSubmissions(condition), page, size);
}

// Finds the record by id, fills in the open results, sets the state and then tells the listener.
// For employees with the codes "", "00000" and "E1", the first becomes "00000", the record ends as
// 3, and the listener hears of the first two.
bool ScriptedZgjfdjMgr::FetchFeedback(const nlohmann::json& record, IProgressView* progress, int32_t share) {
  if (!Asked("FetchFeedback", {record, share})) return false;
  const std::string id = rtl::JsonMemberText(record, "id");
  for (auto& submission : submissions_) {
    if (rtl::JsonMemberText(submission, "id") != id) continue;
    // Has to be read before "zt" is overwritten below. A repeated fetch finds 2 or 3 here, so the
    // listener is not told again.
    const bool awaiting = rtl::JsonMemberText(submission, "zt") == std::to_string(kFeedbackAwaited);
    bool refused = false;
    for (auto& employee : submission["list"]) {
      if (!employee.contains("code") || rtl::JsonMemberText(employee, "code").empty()) employee["code"] = kSuccess;
      if (employee.contains("xzList") && employee["xzList"].is_array()) GiveResults(employee["xzList"]);
      // The employee's own code decides the state of the record; the codes of the insurance rows
      // are not looked at here.
      refused = refused || Refused(employee);
    }
    submission["zt"] = refused ? kSubmissionFailed : kComplete;
    // Comes after the loop because TellRegistered picks the employees by the codes filled in
    // there.
    if (awaiting) TellRegistered(submission);
    // The share is added to the present position, so several calls can divide one progress bar. It
    // is not added when the record is not found.
    if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
    return true;
  }
  script_.SetLastError("FetchFeedback: 提交记录" + id + "不存在");
  return false;
}

// Expects "list" to be present, since the const access cannot create it; FetchFeedback has already
// gone through it by then.
void ScriptedZgjfdjMgr::TellRegistered(const nlohmann::json& submission) const {
  if (!onRegistered_) return;
  // Each employee is copied so that the tax office can be added for the listener without changing
  // the stored record.
  for (nlohmann::json employee : submission["list"]) {
    if (rtl::JsonMemberText(employee, "code") != kSuccess) continue;
    // The office of the submission is only a fallback; an employee's own "swjgDm" wins.
    if (rtl::JsonMemberText(employee, "swjgDm").empty()) employee["swjgDm"] = rtl::JsonMemberText(submission, "swjgDm");
    onRegistered_(employee);
  }
}

// Here "id" in the condition is that of the submission and must match exactly. An empty one does
// not stand for all records, unlike the other filters.
nlohmann::json ScriptedZgjfdjMgr::MatchingEmployees(const nlohmann::json& condition) const {
  const std::string id = rtl::JsonMemberText(condition, "id");
  nlohmann::json found = nlohmann::json::array();
  for (const auto& submission : submissions_) {
    if (rtl::JsonMemberText(submission, "id") != id || !submission.contains("list")) continue;
    for (const auto& employee : submission["list"]) {
      if (MatchesEmployee(employee, condition)) found.push_back(employee);
    }
  }
  return found;
}

int32_t ScriptedZgjfdjMgr::CountEmployeeResults(const nlohmann::json& condition) {
  if (script_.Scripted("CountEmployeeResults")) return script_.AnswerNumber("CountEmployeeResults", {condition});
  script_.Record("CountEmployeeResults", {condition});
  return static_cast<int32_t>(MatchingEmployees(condition).size());
}

bool ScriptedZgjfdjMgr::QueryEmployeeResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                                             int32_t size) {
  if (script_.Scripted("QueryEmployeeResults")) {
    return script_.AnswerJson("QueryEmployeeResults", {condition, page, size}, "rows", rows);
  }
  script_.Record("QueryEmployeeResults", {condition, page, size});
  rows = PageOfRows(MatchingEmployees(condition), page, size);
  // The insurance rows are dropped from the copies on this page only. They can be queried by the
  // employee's id through QueryXzResults.
  for (auto& row : rows) row.erase("xzList");
  return true;
}

// Here "id" is the employee's, not the submission's, so every record is searched. "cljg" filters
// the single insurance rows.
nlohmann::json ScriptedZgjfdjMgr::MatchingXzRows(const nlohmann::json& condition) const {
  const std::string id = rtl::JsonMemberText(condition, "id");
  const std::string cljg = rtl::JsonMemberText(condition, "cljg");
  nlohmann::json found = nlohmann::json::array();
  for (const auto& submission : submissions_) {
    if (!submission.contains("list")) continue;
    for (const auto& employee : submission["list"]) {
      if (rtl::JsonMemberText(employee, "id") != id || !employee.contains("xzList")) continue;
      for (const auto& row : employee["xzList"]) {
        if (MatchesResult(row, cljg)) found.push_back(row);
      }
    }
  }
  return found;
}

int32_t ScriptedZgjfdjMgr::CountXzResults(const nlohmann::json& condition) {
  if (script_.Scripted("CountXzResults")) return script_.AnswerNumber("CountXzResults", {condition});
  script_.Record("CountXzResults", {condition});
  return static_cast<int32_t>(MatchingXzRows(condition).size());
}

void ScriptedZgjfdjMgr::QueryXzResults(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                                       int32_t size) {
  if (script_.Scripted("QueryXzResults")) {
    script_.AnswerJson("QueryXzResults", {condition, page, size}, "rows", rows);
    return;
  }
  script_.Record("QueryXzResults", {condition, page, size});
  rows = PageOfRows(MatchingXzRows(condition), page, size);
}

// Goes through MatchingEmployees, so "id" names the submission, and "cljg" selects employees and
// not insurance rows. An accepted employee's refused insurance row is thus still returned under
// "1".
bool ScriptedZgjfdjMgr::QueryAllXzResults(const nlohmann::json& condition, nlohmann::json& rows) {
  if (script_.Scripted("QueryAllXzResults")) return script_.AnswerJson("QueryAllXzResults", {condition}, "rows", rows);
  script_.Record("QueryAllXzResults", {condition});
  rows = nlohmann::json::array();
  for (const auto& employee : MatchingEmployees(condition)) {
    if (!employee.contains("xzList")) continue;
    for (nlohmann::json row : employee["xzList"]) {
      // Puts the person's fields into a copy of each insurance row, since the flat result no
      // longer shows which employee a row came from.
      for (const char* key : {"xm", "zjlxDm", "zjhm", "sjgghdqDm"}) row[key] = rtl::JsonMemberText(employee, key);
      rows.push_back(std::move(row));
    }
  }
  return true;
}

}  // namespace host
