/*
 * Answers fee queries from JSON held in memory. Load fills records_ and current_; QueryYjxx then
 * replaces current_, from a scripted step or by filtering records_, and GetYjxx hands that result
 * out, so a caller queries first and fetches second. ExportYjxx stands apart from this state: it
 * writes the records passed in, not current_.
 */
#include "host/scripted/scripted_fee_info_query.h"

#include <array>
#include <map>

#include "host/json_member.h"
#include "host/scripted/record_sheet.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// The size must follow the list: a seventeenth pair would not compile, while a removed one would
// leave a blank entry at the end.
constexpr std::array<RecordColumn, 16> kFeeExportColumns = {{{"核定生成日期", "hdscrq"},
                                                          {"征集有效日期", "zjyxrq"},
                                                          {"数据处理状态", "sjclzt"},
                                                          {"数据来源", "sjly"},
                                                          {"缴费人数", "jfrs"},
                                                          {"缴费工资合计", "jfgzze"},
                                                          {"缴费基数合计", "jfjs"},
                                                          {"费率", "jfbl"},
                                                          {"应缴费额", "jfje"},
                                                          {"费款所属期起", "fkssqq"},
                                                          {"费款所属期止", "fkssqz"},
                                                          {"征收项目", "zsxmDm"},
                                                          {"征收品目", "zspmDm"},
                                                          {"单位编号", "dwsbbm"},
                                                          {"社保经办机构", "sbjbjgDm"},
                                                          {"主管税务机关", "zgswjgDm"}}};

}  // namespace

void ScriptedFeeInfoQuery::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"records", "current"});
  records_ = MemberArray(member, "records");
  auto current = member.find("current");
  // Without a "current" member this is JSON null, which stays distinct from the empty array left
  // by a query without matches.
  current_ = current != member.end() ? *current : nlohmann::json();
}

bool ScriptedFeeInfoQuery::QueryYjxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1,
                                     int32_t reserved2) {
  const nlohmann::json arguments = {firstMonth, lastMonth, reserved1, reserved2};
  if (script_.Scripted("QueryYjxx")) {
    const ScriptStep step = script_.Answer("QueryYjxx", arguments);
    // A failed step leaves the previous result in current_, where GetYjxx still finds it.
    if (step.Succeeded()) UpdateJson(step, "data", current_);
    return step.Succeeded();
  }
  script_.Record("QueryYjxx", arguments);
  nlohmann::json found = nlohmann::json::array();
  for (const nlohmann::json& record : records_) {
    // Cutting the start date to its month makes string comparison work: "2024-03-15" becomes
    // "2024-03" and falls inside a span ending "2024-03", whereas the full date would sort after
    // it. Both bounds are inclusive and need the same zero-padded form.
    const std::string month = rtl::Copy(rtl::JsonMemberText(record, "fkssqq"), 1, 7);
    if (month >= firstMonth && month <= lastMonth) found.push_back(record);
  }
  current_ = std::move(found);
  return true;
}

void ScriptedFeeInfoQuery::GetYjxx(nlohmann::json& data) {
  script_.Record("GetYjxx", nlohmann::json::array());
  data = current_;
}

bool ScriptedFeeInfoQuery::ExportYjxx(const std::string& path, const nlohmann::json& records, IProgressView* progress,
                                      int32_t amount) {
  const nlohmann::json arguments = {path, records.is_array() ? records.size() : 0, amount};
  // A scripted export returns its flag here, before any workbook is written.
  if (script_.Scripted("ExportYjxx")) return script_.AnswerFlag("ExportYjxx", arguments);
  script_.Record("ExportYjxx", arguments);
  // The lambda holds path and records by reference, so it can run only while this call lasts.
  return RunExport(script_, progress, amount, [&](std::string& error) {
    if (records.is_array()) return WriteXlsRecords(path, "应缴信息", kFeeExportColumns, records, error);
    error = "数据格式错误";
    return false;
  });
}

void ScriptedFeeInfoQuery::GetSjclztMc(const std::string& code, std::string& name) {
  static const std::map<std::string, std::string> kNames = {
      {"00", "初始"}, {"01", "申报中"}, {"02", "申报成功"}, {"04", "核销"}, {"06", "批扣清册生成"}};
  auto found = kNames.find(code);
  // An unlisted code such as "03" comes back as its own name.
  name = found != kNames.end() ? found->second : code;
}

}  // namespace host
