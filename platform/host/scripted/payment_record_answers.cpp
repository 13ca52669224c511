// The payment manager's stored payment records (payment_records.h): saved, counted, paged, their states
// changed and exported by the stand-in itself; a scripted operation answers from its script instead.
// Calls are recorded with their arguments; the export records the number of records, not the records.

#include <array>
#include <exception>
#include <memory>

#include "host/progress_view_intf.h"
#include "host/scripted/record_sheet.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/private_file_builder.h"

namespace host {

namespace {

// Each pair is a column heading and the record member under it, in sheet order. The size is part
// of the type: an added pair does not compile until it is raised, and raising it alone leaves an
// empty entry at the end.
constexpr std::array<RecordColumn, 10> kExportColumns = {{{"应征凭证序号", "yzpzxh"},
                                                          {"应征凭证明细序号", "yzpzmxxh"},
                                                          {"电子税票号码", "dzsphm"},
                                                          {"缴费状态", "jkzt"},
                                                          {"缴费金额(元)", "qfje"},
                                                          {"费款所属期起", "skssqq"},
                                                          {"费款所属期止", "skssqz"},
                                                          {"缴费期限", "jkqx"},
                                                          {"缴费日期", "jksj"},
                                                          {"缴费方式", "jkfs"}}};

// The records into a new .xls at fileName; false with the reason, the file left alone, when it exists.
bool WriteJfjl(const nlohmann::json& records, const std::string& fileName, std::string& error) {
  std::unique_ptr<office::Workbook> book = office::NewXlsWorkbook();
  WriteRecordSheet(*book->AddSheet("缴费记录"), kExportColumns, records);
  rtl::PrivateFileBuilder file(fileName);
  // The book is saved at the builder's own path first, so a failed save returns before Publish and
  // nothing is published under fileName.
  if (!book->SaveAs(file.BuildingPath(), error)) return false;
  if (file.Publish()) return true;
  error = "文件已存在";
  return false;
}

}  // namespace

// Without a script this uses the same matching as QueryJfjl, so the count equals the number of
// records an unpaged query gives for the same condition.
int32_t ScriptedPaymentMgr::CountJfjl(const nlohmann::json& condition) {
  if (script_.Scripted("CountJfjl")) return script_.AnswerNumber("CountJfjl", {condition});
  script_.Record("CountJfjl", {condition});
  return jfjl_.Count(condition);
}

bool ScriptedPaymentMgr::QueryJfjl(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                   int32_t size) {
  // Page and size reach the script as arguments only; no paging is applied here to the records it
  // answers.
  if (script_.Scripted("QueryJfjl")) return script_.AnswerJson("QueryJfjl", {condition, page, size}, "records", records);
  script_.Record("QueryJfjl", {condition, page, size});
  records = jfjl_.Query(condition, page, size);
  return true;
}

// The four period and date texts are recorded or passed to the script but do not filter what the
// store takes.
bool ScriptedPaymentMgr::SaveJfjl(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz,
                                  const std::string& jfrqq, const std::string& jfrqz) {
  // A scripted save leaves jfjl_ untouched, so a later unscripted count or query does not see
  // these records.
  if (script_.Scripted("SaveJfjl")) return script_.AnswerFlag("SaveJfjl", {records, fkssqq, fkssqz, jfrqq, jfrqz});
  script_.Record("SaveJfjl", {records, fkssqq, fkssqz, jfrqq, jfrqz});
  jfjl_.Save(records);
  return true;
}

bool ScriptedPaymentMgr::ExportJfjl(const nlohmann::json& records, const std::string& fileName,
                                    IProgressView* progress, int32_t amount) {
  // Anything but an array counts as 0 records, in line with the empty array that is written for it
  // below.
  const size_t count = records.is_array() ? records.size() : 0;
  const nlohmann::json arguments = {count, fileName, PointerArgument(progress), amount};
  if (script_.Scripted("ExportJfjl")) {
    // Unlike in the other operations, a scripted success does not end the call: false stops here,
    // true goes on to write the file.
    if (!script_.AnswerFlag("ExportJfjl", arguments)) return false;
  } else {
    script_.Record("ExportJfjl", arguments);
  }
  // The writing is passed as a callback, so RunExport has both the progress to move and the reason
  // WriteJfjl puts into error.
  return RunExport(script_, progress, amount, [&](std::string& error) {
    return WriteJfjl(records.is_array() ? records : nlohmann::json::array(), fileName, error);
  });
}

bool ScriptedPaymentMgr::QueryJfjlByJkzt(int32_t channel, const nlohmann::json& states, nlohmann::json& records) {
  if (script_.Scripted("QueryJfjlByJkzt")) {
    return script_.AnswerJson("QueryJfjlByJkzt", {channel, states}, "records", records);
  }
  script_.Record("QueryJfjlByJkzt", {channel, states});
  // Both conditions must hold: with states [1, 2] a record is given when it is in either state and
  // also belongs to the channel.
  records = jfjl_.WithStates(channel, states);
  return true;
}

bool ScriptedPaymentMgr::UpdateJkzt(int32_t state, const std::string& dzsphm, const std::string& zsjgDm) {
  if (script_.Scripted("UpdateJkzt")) return script_.AnswerFlag("UpdateJkzt", {state, dzsphm, zsjgDm});
  script_.Record("UpdateJkzt", {state, dzsphm, zsjgDm});
  // The null message leaves the record's "sbyy" text alone, so only the state changes.
  return jfjl_.SetState(dzsphm, zsjgDm, state, nullptr);
}

bool ScriptedPaymentMgr::SetJkzt(const std::string& dzsphm, const std::string& message, int32_t state) {
  if (script_.Scripted("SetJkzt")) return script_.AnswerFlag("SetJkzt", {dzsphm, message, state});
  script_.Record("SetJkzt", {dzsphm, message, state});
  // The empty levy authority matches any, so the slip number alone picks the records. The message
  // replaces "sbyy" even when it is empty.
  return jfjl_.SetState(dzsphm, "", state, &message);
}

}  // namespace host
