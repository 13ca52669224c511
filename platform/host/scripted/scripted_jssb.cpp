// The settlement declaration's operations: from the script when the scenario scripts them, else from
// the company's store.

#include "host/scripted/scripted_jssb.h"

#include "host/progress_view_intf.h"

namespace host {

void ScriptedJssb::Load(const nlohmann::json& member, const std::string& memberPath) {
  // "records" and "initData" are the store's data within the same member; naming them here keeps
  // the script from taking them for operations.
  script_.Load(member, memberPath, {"records", "initData"});
  store_.Load(member, memberPath);
}

// The answer is worked out before this runs, so the store has already acted when the call is
// recorded. A true answer leaves the last error text as it was.
bool ScriptedJssb::Stored(const std::string& operation, nlohmann::json arguments, bool answer,
                          const std::string& failure) {
  script_.Record(operation, std::move(arguments));
  if (!answer) script_.SetLastError(failure);
  return answer;
}

bool ScriptedJssb::QueryJssbList(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                 int32_t size) {
  // A scripted operation returns without touching the store, here and in the methods below. A
  // scripted save therefore does not change what a later unscripted query finds.
  if (script_.Scripted("QueryJssbList")) {
    return script_.AnswerJson("QueryJssbList", {condition, page, size}, "records", records);
  }
  records = store_.Query(condition, page, size);
  return Stored("QueryJssbList", {condition, page, size}, true, "");
}

int32_t ScriptedJssb::CountJssbList(const nlohmann::json& condition) {
  if (script_.Scripted("CountJssbList")) return script_.AnswerNumber("CountJssbList", {condition});
  // Recorded directly rather than through Stored, because the result is a count and there is no
  // failure text to keep.
  script_.Record("CountJssbList", {condition});
  return store_.Count(condition);
}

bool ScriptedJssb::LoadJssbMx(const std::string& recordId, nlohmann::json& details) {
  if (script_.Scripted("LoadJssbMx")) return script_.AnswerJson("LoadJssbMx", {recordId}, "details", details);
  return Stored("LoadJssbMx", {recordId}, store_.Details(recordId, details), "结算申报记录不存在");
}

bool ScriptedJssb::GetJssbSwjgList(nlohmann::json& list) {
  if (script_.Scripted("GetJssbSwjgList")) {
    return script_.AnswerJson("GetJssbSwjgList", nlohmann::json::array(), "list", list);
  }
  list = store_.TaxOffices();
  return Stored("GetJssbSwjgList", nlohmann::json::array(), true, "");
}

bool ScriptedJssb::GetJssbJsnfList(nlohmann::json& list) {
  if (script_.Scripted("GetJssbJsnfList")) {
    return script_.AnswerJson("GetJssbJsnfList", nlohmann::json::array(), "list", list);
  }
  list = store_.Years();
  return Stored("GetJssbJsnfList", nlohmann::json::array(), true, "");
}

bool ScriptedJssb::DownloadJssbInitData(const std::string& year, const std::string& swjgDm, nlohmann::json& details,
                                        IProgressView* progress, int32_t amount) {
  // Built once for both paths, since the journal should show the same arguments whether the script
  // or the store answers.
  nlohmann::json arguments = {year, swjgDm, PointerArgument(progress), amount};
  if (script_.Scripted("DownloadJssbInitData")) {
    return script_.AnswerJson("DownloadJssbInitData", std::move(arguments), "details", details);
  }
  details = store_.InitialDetails();
  // Stands in for the progress of a real download: from position 20, an amount of 30 moves it to
  // 50. The view may be null.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + amount);
  return Stored("DownloadJssbInitData", std::move(arguments), true, "");
}

bool ScriptedJssb::SaveJssb(nlohmann::json& main) {
  if (script_.Scripted("SaveJssb")) return script_.AnswerJson("SaveJssb", {main}, "main", main);
  // Save may change main, and the order in which call arguments are evaluated is not fixed. The
  // copy makes sure that the journal shows what the caller passed in.
  const nlohmann::json given = main;
  return Stored("SaveJssb", {given}, store_.Save(main), "结算申报记录不存在");
}

bool ScriptedJssb::DeleteJssb(const std::vector<std::string>& recordIds) {
  if (script_.Scripted("DeleteJssb")) return script_.AnswerFlag("DeleteJssb", {recordIds});
  return Stored("DeleteJssb", {recordIds}, store_.Delete(recordIds), "结算申报记录不存在");
}

int32_t ScriptedJssb::CountYjssb(const std::string& year) {
  if (script_.Scripted("CountYjssb")) return script_.AnswerNumber("CountYjssb", {year});
  script_.Record("CountYjssb", {year});
  // Answers from the store for the given year, again as a plain number without a failure text.
  return store_.OfficesDeclared(year);
}

}  // namespace host
