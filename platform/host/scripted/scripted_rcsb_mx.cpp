#include "host/scripted/scripted_rcsb_mx.h"

#include <cmath>
#include <limits>

#include "host/scripted/scenario_member.h"

namespace host {

namespace {

TSbRymx DetailFromRow(const nlohmann::json& row) {
  return TSbRymx{RowText(row, "xm"),     RowText(row, "sfzjlxDm"), RowText(row, "sfzjhm"),
                 RowText(row, "ssqq"),   RowText(row, "ssqz"),     RowText(row, "xzlxDm"),
                 RowText(row, "sylxDm"), RowText(row, "zsxmDm"),   RowText(row, "zspmDm"),
                 RowNumber(row, "yjfe"), RowNumber(row, "jmfe"),   RowNumber(row, "ybtfe")};
}

}  // namespace

ScriptedRcsbMx::ScriptedRcsbMx(nlohmann::json row, std::shared_ptr<ScriptedOperations> script)
    : row_(std::move(row)), script_(std::move(script)) {}

void ScriptedRcsbMx::Text(const char* member, std::string& text) const { text = RowText(row_, member); }

// Counts out of the 32-bit range are 0, like texts that are no number.
int32_t ScriptedRcsbMx::Whole(const char* member) const {
  double value = RowNumber(row_, member);
  if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

void ScriptedRcsbMx::GetSwjgDm(std::string& text) { Text("swjgDm", text); }
void ScriptedRcsbMx::GetSbjbjgDm(std::string& text) { Text("sbjbjgDm", text); }
void ScriptedRcsbMx::GetDwbh(std::string& text) { Text("dwbh", text); }
void ScriptedRcsbMx::GetSsqq(std::string& text) { Text("ssqq", text); }
void ScriptedRcsbMx::GetSsqz(std::string& text) { Text("ssqz", text); }
void ScriptedRcsbMx::GetZsxmDm(std::string& text) { Text("zsxmDm", text); }
void ScriptedRcsbMx::GetZspmDm(std::string& text) { Text("zspmDm", text); }
void ScriptedRcsbMx::GetZszmDm(std::string& text) { Text("zszmDm", text); }
void ScriptedRcsbMx::GetXzlxDm(std::string& text) { Text("xzlxDm", text); }
void ScriptedRcsbMx::GetSylxDm(std::string& text) { Text("sylxDm", text); }
void ScriptedRcsbMx::GetSjly(std::string& text) { Text("sjly", text); }
void ScriptedRcsbMx::GetJhsx(std::string& text) { Text("jhsx", text); }
void ScriptedRcsbMx::GetZjtzlsh(std::string& text) { Text("zjtzlsh", text); }
void ScriptedRcsbMx::GetZjyxrq(std::string& text) { Text("zjyxrq", text); }
void ScriptedRcsbMx::GetSblsh(std::string& text) { Text("sblsh", text); }
void ScriptedRcsbMx::GetMergeText(std::string& text) { Text("mergeText", text); }
void ScriptedRcsbMx::GetTaskKey(std::string& text) { Text("taskKey", text); }
void ScriptedRcsbMx::GetBz(std::string& text) { Text("bz", text); }
void ScriptedRcsbMx::SetBz(const std::string& text) { row_["bz"] = text; }
void ScriptedRcsbMx::GetErrorText(std::string& text) { text = script_->LastError(); }
int32_t ScriptedRcsbMx::GetJfrs() { return Whole("jfrs"); }
double ScriptedRcsbMx::GetZggzze() { return RowNumber(row_, "zggzze"); }
double ScriptedRcsbMx::GetJfjs() { return RowNumber(row_, "jfjs"); }
double ScriptedRcsbMx::GetFl() { return RowNumber(row_, "fl"); }
double ScriptedRcsbMx::GetZje() { return RowNumber(row_, "zje"); }
int32_t ScriptedRcsbMx::GetRecordNo() { return Whole("recordNo"); }
void ScriptedRcsbMx::GetDjje(std::string& text) { Text("djje", text); }
void ScriptedRcsbMx::SetDjje(const std::string& text) { row_["djje"] = text; }
void ScriptedRcsbMx::GetSjjnfe(std::string& text) { Text("sjjnfe", text); }
void ScriptedRcsbMx::SetSjjnfe(const std::string& text) { row_["sjjnfe"] = text; }
void ScriptedRcsbMx::GetKdj(std::string& text) { Text("kdj", text); }
void ScriptedRcsbMx::SetKdj(const std::string& text) { row_["kdj"] = text; }
void ScriptedRcsbMx::GetSortKey(std::string& text) { Text("sortKey", text); }
bool ScriptedRcsbMx::GetIsCurrent() { return !row_.contains("isCurrent") || RowFlag(row_, "isCurrent"); }
void ScriptedRcsbMx::GetTslbxx(std::string& text) { Text("tslbxx", text); }
double ScriptedRcsbMx::GetJmfe() { return RowNumber(row_, "jmfe"); }
double ScriptedRcsbMx::GetYbtfe() { return RowNumber(row_, "ybtfe"); }
bool ScriptedRcsbMx::GetSelected() { return RowFlag(row_, "selected"); }
void ScriptedRcsbMx::SetSelected(bool selected) { row_["selected"] = selected; }
bool ScriptedRcsbMx::GetHasZgmx() { return RowFlag(row_, "hasZgmx"); }
bool ScriptedRcsbMx::GetZgmxDownloaded() { return RowFlag(row_, "zgmxDownloaded"); }

bool ScriptedRcsbMx::DownloadZgmx(const std::string& djxh, bool recordItem, IProgressView* progress,
                                  int32_t amount) {
  bool done = script_->AnswerFlag("DownloadZgmx", {djxh, recordItem, PointerArgument(progress), amount});
  if (done) row_["zgmxDownloaded"] = true;
  return done;
}

bool ScriptedRcsbMx::BeginStep(const char* operation, std::string& taskId) {
  ScriptStep step = script_->Answer(operation, {RowText(row_, "taskKey")});
  OutText(step, "taskId", taskId);
  return step.Succeeded();
}

bool ScriptedRcsbMx::BeginZgmxStep1(std::string& taskId) { return BeginStep("BeginZgmxStep1", taskId); }
int32_t ScriptedRcsbMx::PollZgmxStep1(const std::string& taskId) {
  return script_->AnswerNumber("PollZgmxStep1", {taskId});
}
bool ScriptedRcsbMx::BeginZgmxStep2(std::string& taskId) { return BeginStep("BeginZgmxStep2", taskId); }
int32_t ScriptedRcsbMx::PollZgmxStep2(const std::string& taskId) {
  return script_->AnswerNumber("PollZgmxStep2", {taskId});
}

void ScriptedRcsbMx::SetZgmxComplete(bool complete) { row_["zgmxDownloaded"] = complete; }

int32_t ScriptedRcsbMx::CountRymx(const nlohmann::json& condition) {
  return script_->AnswerNumber("CountRymx", {condition});
}

bool ScriptedRcsbMx::LoadRymx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) {
  ScriptStep step = script_->Answer("LoadRymx", {condition, page, size});
  OutJson(step, "rows", rows);
  return step.Succeeded();
}

void ScriptedRcsbMx::GetSbrymxList(TSbRymxList& details) {
  details.clear();
  auto rows = row_.find("sbrymx");
  if (rows == row_.end() || !rows->is_array()) return;
  for (const auto& row : *rows) {
    if (row.is_object()) details.push_back(DetailFromRow(row));
  }
}

}  // namespace host
