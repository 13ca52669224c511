/*
 * Turns each company-service operation into one scripted answer under the operation's own name.
 * Three helpers carry most of the work: AnswerCodes for code lists with a success flag, AnswerList
 * for JSON arrays without one, and AnswerRefresh for updates that report progress. The remaining
 * operations ask script_ directly for a text or a number, or just run their step. The arguments
 * handed over follow the parameter order with out values and callbacks left out, and a scenario's
 * expectations depend on that order.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

bool ScriptedCompanyService::AnswerCodes(const std::string& operation, nlohmann::json arguments, CodeList& list) {
  // The step is kept in a variable because both the list and the success flag must come from the
  // same answer; asking the script twice would count as two calls.
  ScriptStep step = script_.Answer(operation, std::move(arguments));
  // Runs before success is looked at, so a failed step can still hand a list to the caller, who
  // has to go by the returned flag.
  OutCodes(step, "list", list);
  return step.Succeeded();
}

void ScriptedCompanyService::AnswerList(const std::string& operation, nlohmann::json arguments, nlohmann::json& list) {
  ScriptStep step = script_.Answer(operation, std::move(arguments));
  // The caller always gets an array: a step without "list", or with one of another type, gives an
  // empty one. Success is not passed on, so a failed step and an empty list can look the same.
  list = step.Out("list").is_array() ? step.Out("list") : nlohmann::json::array();
}

bool ScriptedCompanyService::AnswerRefresh(const std::string& operation, nlohmann::json arguments, int32_t amount,
                                           const RefreshCallback& callback) {
  bool done = script_.AnswerFlag(operation, std::move(arguments));
  // The callback runs once, after a successful answer, and gets the amount unchanged: 30 in the
  // call means callback(30). A failure never reaches it, and an empty callback is allowed.
  if (done && callback) callback(amount);
  return done;
}

void ScriptedCompanyService::GetErrorText(std::string& text) { text = script_.LastError(); }

bool ScriptedCompanyService::GetSwjgList(const std::string& djxh, CodeList& list, const std::string& valid) {
  return AnswerCodes("GetSwjgList", {djxh, valid}, list);
}
void ScriptedCompanyService::GetSwjgDmList(nlohmann::json& list) {
  // The empty array is spelled out because {} would give a JSON null where an empty argument list
  // is meant.
  AnswerList("GetSwjgDmList", nlohmann::json::array(), list);
}
bool ScriptedCompanyService::GetSbjbjgList(const std::string& djxh, const std::string& zgswjg, const std::string& dwbh,
                                           CodeList& list) {
  return AnswerCodes("GetSbjbjgList", {djxh, zgswjg, dwbh}, list);
}
void ScriptedCompanyService::GetSbjbjgListByDwbh(const std::string& dwbh, nlohmann::json& list) {
  AnswerList("GetSbjbjgListByDwbh", {dwbh}, list);
}
void ScriptedCompanyService::GetPtqySbjbjgList(const std::string& zgswjg, const std::string& dwbh,
                                               nlohmann::json& list) {
  AnswerList("GetPtqySbjbjgList", {zgswjg, dwbh}, list);
}
bool ScriptedCompanyService::GetDwbhStrings(const std::string& djxh, const std::string& zgswjg, CodeList& list,
                                            const std::string& valid) {
  // "valid" comes last in the parameters, after the out list, and so is recorded as the third
  // argument, not the fourth.
  return AnswerCodes("GetDwbhStrings", {djxh, zgswjg, valid}, list);
}
void ScriptedCompanyService::GetDwbhList(const std::string& sbjbjgDm, nlohmann::json& list) {
  AnswerList("GetDwbhList", {sbjbjgDm}, list);
}
void ScriptedCompanyService::GetAllDwbhList(const std::string& zgswjg, const std::string& reserved1,
                                            const std::string& reserved2, nlohmann::json& list) {
  AnswerList("GetAllDwbhList", {zgswjg, reserved1, reserved2}, list);
}
void ScriptedCompanyService::GetDwbhListAll(nlohmann::json& list) {
  AnswerList("GetDwbhListAll", nlohmann::json::array(), list);
}
bool ScriptedCompanyService::GetZsxmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm,
                                         const std::string& dwbh) {
  return AnswerCodes("GetZsxmList", {djxh, sbjbjgDm, dwbh}, list);
}
void ScriptedCompanyService::GetZsxmListJson(const std::string& zgswjg, const std::string& dwbh,
                                             const std::string& sbjbjgDm, nlohmann::json& list) {
  AnswerList("GetZsxmListJson", {zgswjg, dwbh, sbjbjgDm}, list);
}
bool ScriptedCompanyService::GetZspmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm,
                                         const std::string& dwbh, const std::string& zsxmDm) {
  return AnswerCodes("GetZspmList", {djxh, sbjbjgDm, dwbh, zsxmDm}, list);
}
bool ScriptedCompanyService::GetZszmList(const std::string& djxh, const std::string& zsxmDm, const std::string& zspmDm,
                                         CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh) {
  return AnswerCodes("GetZszmList", {djxh, zsxmDm, zspmDm, sbjbjgDm, dwbh}, list);
}
CodeList ScriptedCompanyService::GetXzlxList() {
  CodeList list;
  // The success flag is dropped because the signature has no room for it; the caller gets whatever
  // list the step filled, or a freshly constructed one.
  AnswerCodes("GetXzlxList", nlohmann::json::array(), list);
  return list;
}
void ScriptedCompanyService::GetDwsbdjxh(std::string& text) {
  script_.AnswerText("GetDwsbdjxh", nlohmann::json::array(), "text", text);
}
void ScriptedCompanyService::SetLastError(const std::string& text) {
  script_.Record("SetLastError", {text});
  // Writes to the place GetErrorText reads from, so a text set by the caller comes back from there
  // like the error of an operation.
  script_.SetLastError(text);
}
// This and ResetForCompany only run their step: no state of this class is prepared or cleared.
void ScriptedCompanyService::PrepareCompany() { script_.Answer("PrepareCompany", nlohmann::json::array()); }
void ScriptedCompanyService::ResetForCompany() { script_.Answer("ResetForCompany", nlohmann::json::array()); }
void ScriptedCompanyService::GetRegistrationList(const std::string& valid, nlohmann::json& list) {
  AnswerList("GetRegistrationList", {valid}, list);
}
void ScriptedCompanyService::GetRegistrationListAll(const std::string& valid, nlohmann::json& list) {
  AnswerList("GetRegistrationListAll", {valid}, list);
}
void ScriptedCompanyService::GetOtherRegistrationList(nlohmann::json& list) {
  AnswerList("GetOtherRegistrationList", nlohmann::json::array(), list);
}
void ScriptedCompanyService::GetUnitText(const std::string& djxh, std::string& text) {
  script_.AnswerText("GetUnitText", {djxh}, "text", text);
}
bool ScriptedCompanyService::FetchUnitRecord(const std::string& djxh, std::string& text, int32_t reserved,
                                             const RefreshCallback& callback, int32_t amount) {
  // Asks for the text directly, since AnswerRefresh returns only a flag and could not hand out the
  // record. The two lines below therefore repeat its rule: the callback runs only after success
  // and only if there is one.
  bool done = script_.AnswerText("FetchUnitRecord", {djxh, reserved, amount}, "text", text);
  if (done && callback) callback(amount);
  return done;
}
bool ScriptedCompanyService::UpdateUnitRegistrations(int32_t reserved1, int32_t reserved2, int32_t amount,
                                                     const RefreshCallback& callback) {
  // The amount is passed twice, once among the recorded arguments and once for the callback; the
  // two must stay the same value for the journal to match what the callback is told.
  return AnswerRefresh("UpdateUnitRegistrations", {reserved1, reserved2, amount}, amount, callback);
}
bool ScriptedCompanyService::UpdateInsuredRegistrations(int32_t reserved, int32_t amount,
                                                        const RefreshCallback& callback) {
  return AnswerRefresh("UpdateInsuredRegistrations", {reserved, amount}, amount, callback);
}
bool ScriptedCompanyService::UpdatePtqyInsured(int32_t reserved, int32_t amount, const RefreshCallback& callback) {
  return AnswerRefresh("UpdatePtqyInsured", {reserved, amount}, amount, callback);
}
bool ScriptedCompanyService::StartCollectionModes(std::string& token) {
  return script_.AnswerText("StartCollectionModes", nlohmann::json::array(), "token", token);
}
int32_t ScriptedCompanyService::PollCollectionModes(const std::string& token) {
  // The token is recorded but not compared with the one StartCollectionModes gave out. The number
  // comes from this operation's own script, so the two scripts have to be written to fit each
  // other.
  return script_.AnswerNumber("PollCollectionModes", {token});
}
bool ScriptedCompanyService::StartUnitFlags(void* reserved, std::string& token) {
  return script_.AnswerText("StartUnitFlags", {PointerArgument(reserved)}, "token", token);
}
int32_t ScriptedCompanyService::PollUnitFlags(const std::string& token, int32_t reserved) {
  // As with the collection modes, nothing is remembered from StartUnitFlags; the caller must carry
  // the token over itself.
  return script_.AnswerNumber("PollUnitFlags", {token, reserved});
}

}  // namespace host
