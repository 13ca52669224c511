/*
 * Answers arrived-fee queries and exports from records held in memory, unless the scenario scripts
 * the operation. Load fills the script and the record list. A query then filters that list by
 * month and hands back copies, while an export writes whatever records its caller passes, not the
 * stored ones. Both operations build their argument list first, so a call carries the same
 * arguments whether it is scripted or worked out here.
 */
#include "host/scripted/scripted_arrived_fees.h"

#include <array>

#include "host/scripted/record_sheet.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// Pairs of sheet caption and record member name, handed to WriteXlsRecords. Keep the array size
// equal to the number of pairs: a larger size would still compile and leave blank entries at the
// end.
constexpr std::array<RecordColumn, 20> kArrivedColumns = {{{"电子税票号码", "dzsphm"},
                                                           {"到账标记", "dzbjdm"},
                                                           {"单位编号", "dwsbbm"},
                                                           {"社保经办机构", "sbjbjgDm"},
                                                           {"征收项目", "zsxmDm"},
                                                           {"征收品目", "zspmDm"},
                                                           {"征收子目", "zszmDm"},
                                                           {"费款所属期起", "fkssqq"},
                                                           {"费款所属期止", "fkssqz"},
                                                           {"缴费人数", "jfrs"},
                                                           {"缴费工资", "jfgzze"},
                                                           {"缴费基数", "jfjsze"},
                                                           {"缴费比例", "jfbl"},
                                                           {"实缴金额", "sjje"},
                                                           {"缴费类型", "jflx"},
                                                           {"上解日期", "sjrq"},
                                                           {"入库日期", "rkrq"},
                                                           {"应征凭证序号", "yzpzxh"},
                                                           {"征集通知流水号", "zjtzlsh"},
                                                           {"单位征缴明细流水号", "dwzjmxlsh"}}};

}  // namespace

void ScriptedArrivedFees::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"records"});
  // A member without "records" keeps the list already held; one that has it replaces the whole
  // list. The check runs before the assignment.
  if (auto records = member.find("records"); records != member.end()) {
    RequireArrayOfObjects(*records, memberPath + ".records");
    records_ = *records;
  }
}

bool ScriptedArrivedFees::QueryDzxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1,
                                    int32_t reserved2, nlohmann::json& records, int32_t reserved3, int32_t reserved4) {
  const nlohmann::json arguments = {firstMonth, lastMonth, reserved1, reserved2, reserved3, reserved4};
  if (script_.Scripted("QueryDzxx")) return script_.AnswerJson("QueryDzxx", arguments, "records", records);
  script_.Record("QueryDzxx", arguments);
  records = nlohmann::json::array();
  for (const nlohmann::json& record : records_) {
    // Cuts the period start to its month, so "2026-03-01" becomes "2026-03". The comparison below
    // is one of text and includes both ends, which works for bounds written the same way, year
    // first and month in two digits.
    const std::string month = rtl::Copy(rtl::JsonMemberText(record, "fkssqq"), 1, 7);
    if (month >= firstMonth && month <= lastMonth) records.push_back(record);
  }
  return true;
}

bool ScriptedArrivedFees::ExportDzxx(const std::string& path, const nlohmann::json& records) {
  // Passes the number of records instead of their content; a value that is no array counts as 0.
  const nlohmann::json arguments = {path, records.is_array() ? records.size() : 0};
  if (script_.Scripted("ExportDzxx")) return script_.AnswerFlag("ExportDzxx", arguments);
  script_.Record("ExportDzxx", arguments);
  return RunExport(script_, nullptr, 0, [&](std::string& error) {
    if (records.is_array()) return WriteXlsRecords(path, "到账信息", kArrivedColumns, records, error);
    error = "数据格式错误";
    return false;
  });
}

}  // namespace host
