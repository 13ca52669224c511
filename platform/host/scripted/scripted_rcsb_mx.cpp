/*
 * Turns one scenario row into an item that is read and edited in memory, and lets a script decide
 * how its employee-detail operations end. The constructor does all the parsing; getters copy
 * members out and setters change them, with nothing written back to the row. The script object can
 * be shared between items, and its last error text with it. A successful download, a finished
 * second step or a direct call sets the downloaded flag, which is how those operations feed back
 * into the item's own state.
 */
#include "host/scripted/scripted_rcsb_mx.h"

#include <cmath>
#include <limits>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Values go in by position, so their order has to follow TSbRymx's own: nine texts, then three
// amounts. Two swapped texts would still compile.
TSbRymx DetailFromRow(const nlohmann::json& row) {
  return TSbRymx{rtl::JsonMemberText(row, "xm"),     rtl::JsonMemberText(row, "sfzjlxDm"), rtl::JsonMemberText(row, "sfzjhm"),
                 rtl::JsonMemberText(row, "ssqq"),   rtl::JsonMemberText(row, "ssqz"),     rtl::JsonMemberText(row, "xzlxDm"),
                 rtl::JsonMemberText(row, "sylxDm"), rtl::JsonMemberText(row, "zsxmDm"),   rtl::JsonMemberText(row, "zspmDm"),
                 RowNumber(row, "yjfe"), RowNumber(row, "jmfe"),   RowNumber(row, "ybtfe")};
}

// Counts out of the 32-bit range are 0, like texts that are no number.
int32_t RowWhole(const nlohmann::json& row, const char* member) {
  double value = RowNumber(row, member);
  // The range is tested on the double because casting a value that int32_t cannot hold is
  // undefined behaviour. In range the cast drops the fraction: 12.9 gives 12, while 3000000000
  // gives 0.
  if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

// A missing or non-array "sbrymx" gives an empty list, and entries that are no objects are skipped
// without an error, so an array of one object and the number 5 yields one detail.
TSbRymxList DetailsFromRow(const nlohmann::json& row) {
  TSbRymxList details;
  auto rows = row.find("sbrymx");
  if (rows == row.end() || !rows->is_array()) return details;
  for (const auto& detail : *rows) {
    if (detail.is_object()) details.push_back(DetailFromRow(detail));
  }
  return details;
}

}  // namespace

// The script must not be null: the error text and the employee-detail operations use it without a
// check.
ScriptedRcsbMx::ScriptedRcsbMx(nlohmann::json row, std::shared_ptr<ScriptedOperations> script)
    : swjgDm_(rtl::JsonMemberText(row, "swjgDm")), sbjbjgDm_(rtl::JsonMemberText(row, "sbjbjgDm")), dwbh_(rtl::JsonMemberText(row, "dwbh")),
      ssqq_(rtl::JsonMemberText(row, "ssqq")), ssqz_(rtl::JsonMemberText(row, "ssqz")), zsxmDm_(rtl::JsonMemberText(row, "zsxmDm")),
      zspmDm_(rtl::JsonMemberText(row, "zspmDm")), zszmDm_(rtl::JsonMemberText(row, "zszmDm")), xzlxDm_(rtl::JsonMemberText(row, "xzlxDm")),
      sylxDm_(rtl::JsonMemberText(row, "sylxDm")), sjly_(rtl::JsonMemberText(row, "sjly")), jhsx_(rtl::JsonMemberText(row, "jhsx")),
      zjtzlsh_(rtl::JsonMemberText(row, "zjtzlsh")), zjyxrq_(rtl::JsonMemberText(row, "zjyxrq")), sblsh_(rtl::JsonMemberText(row, "sblsh")),
      mergeText_(rtl::JsonMemberText(row, "mergeText")), taskKey_(rtl::JsonMemberText(row, "taskKey")), mxKey_(rtl::JsonMemberText(row, "mxKey")),
      bz_(rtl::JsonMemberText(row, "bz")),
      djje_(rtl::JsonMemberText(row, "djje")), sjjnfe_(rtl::JsonMemberText(row, "sjjnfe")), kdj_(rtl::JsonMemberText(row, "kdj")),
      sortKey_(rtl::JsonMemberText(row, "sortKey")), tslbxx_(rtl::JsonMemberText(row, "tslbxx")), jfrs_(RowWhole(row, "jfrs")),
      recordNo_(RowWhole(row, "recordNo")), zggzze_(RowNumber(row, "zggzze")), jfjs_(RowNumber(row, "jfjs")),
      fl_(RowNumber(row, "fl")), zje_(RowNumber(row, "zje")), jmfe_(RowNumber(row, "jmfe")),
      ybtfe_(RowNumber(row, "ybtfe")), selected_(RowFlag(row, "selected")), hasZgmx_(RowFlag(row, "hasZgmx")),
      zgmxDownloaded_(RowFlag(row, "zgmxDownloaded")),
      isCurrent_(!row.contains("isCurrent") || RowFlag(row, "isCurrent")), details_(DetailsFromRow(row)),
      script_(std::move(script)) {}

void ScriptedRcsbMx::GetSwjgDm(std::string& text) { text = swjgDm_; }
void ScriptedRcsbMx::GetSbjbjgDm(std::string& text) { text = sbjbjgDm_; }
void ScriptedRcsbMx::GetDwbh(std::string& text) { text = dwbh_; }
void ScriptedRcsbMx::GetSsqq(std::string& text) { text = ssqq_; }
void ScriptedRcsbMx::GetSsqz(std::string& text) { text = ssqz_; }
void ScriptedRcsbMx::GetZsxmDm(std::string& text) { text = zsxmDm_; }
void ScriptedRcsbMx::GetZspmDm(std::string& text) { text = zspmDm_; }
void ScriptedRcsbMx::GetZszmDm(std::string& text) { text = zszmDm_; }
void ScriptedRcsbMx::GetXzlxDm(std::string& text) { text = xzlxDm_; }
void ScriptedRcsbMx::GetSylxDm(std::string& text) { text = sylxDm_; }
void ScriptedRcsbMx::GetSjly(std::string& text) { text = sjly_; }
void ScriptedRcsbMx::GetJhsx(std::string& text) { text = jhsx_; }
void ScriptedRcsbMx::GetZjtzlsh(std::string& text) { text = zjtzlsh_; }
void ScriptedRcsbMx::GetZjyxrq(std::string& text) { text = zjyxrq_; }
void ScriptedRcsbMx::GetSblsh(std::string& text) { text = sblsh_; }
void ScriptedRcsbMx::GetMergeText(std::string& text) { text = mergeText_; }
void ScriptedRcsbMx::GetTaskKey(std::string& text) { text = taskKey_; }
void ScriptedRcsbMx::GetBz(std::string& text) { text = bz_; }
void ScriptedRcsbMx::SetBz(const std::string& text) { bz_ = text; }
// The error text lives in the script, not in the item, so a text set through one item is also what
// another item on the same script returns.
void ScriptedRcsbMx::GetErrorText(std::string& text) { text = script_->LastError(); }
void ScriptedRcsbMx::SetErrorText(const std::string& text) { script_->SetLastError(text); }
void ScriptedRcsbMx::GetMxKey(std::string& text) { text = mxKey_; }
int32_t ScriptedRcsbMx::GetJfrs() { return jfrs_; }
double ScriptedRcsbMx::GetZggzze() { return zggzze_; }
double ScriptedRcsbMx::GetJfjs() { return jfjs_; }
double ScriptedRcsbMx::GetFl() { return fl_; }
double ScriptedRcsbMx::GetZje() { return zje_; }
int32_t ScriptedRcsbMx::GetRecordNo() { return recordNo_; }
void ScriptedRcsbMx::GetDjje(std::string& text) { text = djje_; }
void ScriptedRcsbMx::SetDjje(const std::string& text) { djje_ = text; }
void ScriptedRcsbMx::GetSjjnfe(std::string& text) { text = sjjnfe_; }
void ScriptedRcsbMx::SetSjjnfe(const std::string& text) { sjjnfe_ = text; }
void ScriptedRcsbMx::GetKdj(std::string& text) { text = kdj_; }
void ScriptedRcsbMx::SetKdj(const std::string& text) { kdj_ = text; }
void ScriptedRcsbMx::GetSortKey(std::string& text) { text = sortKey_; }
void ScriptedRcsbMx::SetSortKey(const std::string& text) { sortKey_ = text; }
bool ScriptedRcsbMx::GetIsCurrent() { return isCurrent_; }
void ScriptedRcsbMx::GetTslbxx(std::string& text) { text = tslbxx_; }
double ScriptedRcsbMx::GetJmfe() { return jmfe_; }
double ScriptedRcsbMx::GetYbtfe() { return ybtfe_; }
bool ScriptedRcsbMx::GetSelected() { return selected_; }
void ScriptedRcsbMx::SetSelected(bool selected) { selected_ = selected; }
bool ScriptedRcsbMx::GetHasZgmx() { return hasZgmx_; }
bool ScriptedRcsbMx::GetZgmxDownloaded() { return zgmxDownloaded_; }

bool ScriptedRcsbMx::DownloadZgmx(const std::string& djxh, bool recordItem, IProgressView* progress,
                                  int32_t amount) {
  bool done = script_->AnswerFlag("DownloadZgmx", {djxh, recordItem, PointerArgument(progress), amount});
  // Set on success and not cleared on failure: a failed repeat leaves an earlier download marked
  // as done.
  if (done) zgmxDownloaded_ = true;
  return done;
}

// Shared body of both Begin calls: the item's task key is the argument and the operation name
// tells the two apart. The step goes through OutText before its success is looked at, so a failing
// step does too.
bool ScriptedRcsbMx::BeginStep(const char* operation, std::string& taskId) {
  ScriptStep step = script_->Answer(operation, {taskKey_});
  OutText(step, "taskId", taskId);
  return step.Succeeded();
}

bool ScriptedRcsbMx::BeginZgmxStep1(std::string& taskId) { return BeginStep("BeginZgmxStep1", taskId); }
// Passes the script's number on and changes nothing in the item; finishing the first step does not
// mark the details downloaded.
int32_t ScriptedRcsbMx::PollZgmxStep1(const std::string& taskId) {
  return script_->AnswerNumber("PollZgmxStep1", {taskId});
}
bool ScriptedRcsbMx::BeginZgmxStep2(std::string& taskId) { return BeginStep("BeginZgmxStep2", taskId); }
// The second step finished leaves the item's details downloaded.
int32_t ScriptedRcsbMx::PollZgmxStep2(const std::string& taskId) {
  const int32_t answer = script_->AnswerNumber("PollZgmxStep2", {taskId});
  // 0 is the one answer that sets the flag; other numbers just go back to the caller.
  if (answer == 0) zgmxDownloaded_ = true;
  return answer;
}

// Can clear the flag as well as set it, unlike the download and the second step.
void ScriptedRcsbMx::SetZgmxComplete(bool complete) { zgmxDownloaded_ = complete; }

int32_t ScriptedRcsbMx::CountRymx(const nlohmann::json& condition) {
  // The count comes from the script, not from details_, so the scenario has to keep it in step
  // with the rows it gives LoadRymx. The explicit array keeps the condition as one argument.
  return script_->AnswerNumber("CountRymx", nlohmann::json::array({condition}));
}

bool ScriptedRcsbMx::LoadRymx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) {
  ScriptStep step = script_->Answer("LoadRymx", {condition, page, size});
  OutJson(step, "rows", rows);
  return step.Succeeded();
}

// Copies the details read from the row at construction; rows answered by LoadRymx do not enter
// this list.
void ScriptedRcsbMx::GetSbrymxList(TSbRymxList& details) { details = details_; }

}  // namespace host
