/*
 * Passes payment calls to the scripted operations under their own names and carries the step's out
 * values back into the caller's parameters. Arguments are copied into JSON before the outputs are
 * written, so rows are recorded as they came in. PayBySfxy does more: it merges an outcome into
 * the rows and notes processed debits.
 */
#include "host/scripted/scripted_payment_mgr.h"

namespace host {

namespace {

constexpr int32_t kDebitProcessed = 0;

}  // namespace

int32_t ScriptedPaymentMgr::AnswerRows(const std::string& operation, nlohmann::json arguments, nlohmann::json& rows) {
  ScriptStep step = script_.Answer(operation, std::move(arguments));
  // Rows the script doesn't give stay as the caller passed them.
  UpdateJson(step, "rows", rows);
  return step.Number();
}

void ScriptedPaymentMgr::GetErrorText(std::string& text) { text = script_.LastError(); }

bool ScriptedPaymentMgr::LoadSfxyList(nlohmann::json& agreements, IProgressView* progress, int32_t amount) {
  return script_.AnswerJson("LoadSfxyList", {agreements, PointerArgument(progress), amount}, "agreements", agreements);
}
int32_t ScriptedPaymentMgr::PayBySfxy(nlohmann::json& rows, const nlohmann::json& agreement, IProgressView* progress,
                                      int32_t amount) {
  // Copied before the script's rows replace the caller's, because the record below needs both
  // states.
  const nlohmann::json debited = rows;
  ScriptStep step = script_.Answer("PayBySfxy", {rows, agreement, PointerArgument(progress), amount});
  UpdateJson(step, "rows", rows);
  // The manager writes the outcome into the rows it was given: a script that answers any debit says how.
  const nlohmann::json& outcome = step.Out("eachRow");
  if (outcome.is_object() && rows.is_array()) {
    // Merged after any "rows" replacement, so the outcome's members win in every object row while
    // the row's other members stay.
    for (nlohmann::json& row : rows) {
      if (row.is_object()) row.update(outcome);
    }
  }
  const int32_t code = step.Number();
  // A step without a result also gives 0 and so is recorded as processed; a running poll gives 1
  // and an unscripted call -1, and neither is recorded.
  if (code == kDebitProcessed) paidArrears_.Record(debited, rows, jfjl_);
  return code;
}
int32_t ScriptedPaymentMgr::IssueYhdjkpz(nlohmann::json& rows, const nlohmann::json& depositAccount, void* reserved,
                                         int32_t reserved2) {
  return AnswerRows("IssueYhdjkpz", {rows, depositAccount, PointerArgument(reserved), reserved2}, rows);
}
bool ScriptedPaymentMgr::SaveYlzfResult(const std::string& yzpzxh, int32_t state, const std::string& dzsphm) {
  return script_.AnswerFlag("SaveYlzfResult", {yzpzxh, state, dzsphm});
}
bool ScriptedPaymentMgr::QueryJkzt(const std::string& yzpzxh, nlohmann::json& result, void* reserved,
                                   int32_t reserved2) {
  return script_.AnswerJson("QueryJkzt", {yzpzxh, PointerArgument(reserved), reserved2}, "result", result);
}
bool ScriptedPaymentMgr::StartJkztCx(const std::string& yzpzxh, std::string& taskId) {
  return script_.AnswerText("StartJkztCx", nlohmann::json::array({yzpzxh}), "taskId", taskId);
}
int32_t ScriptedPaymentMgr::PollJkztCx(const std::string& taskId, nlohmann::json& result) {
  // A running poll has no out values, so result stays untouched until the step's own answer. The
  // task id is recorded but not matched against the one handed out.
  ScriptStep step = script_.Answer("PollJkztCx", {taskId});
  UpdateJson(step, "result", result);
  return step.Number();
}
int32_t ScriptedPaymentMgr::CountYhdjkpz(const nlohmann::json& condition) {
  return script_.AnswerNumber("CountYhdjkpz", {condition});
}
bool ScriptedPaymentMgr::LoadYhdjkpzPage(const nlohmann::json& condition, nlohmann::json& rows, int32_t page,
                                         int32_t size) {
  // Page and size go no further than the recorded call: the script's rows come back whole, even if
  // there are more than size.
  return script_.AnswerJson("LoadYhdjkpzPage", {condition, page, size}, "rows", rows);
}
bool ScriptedPaymentMgr::GetYhdjkpzMx(const std::string& dzsphm, nlohmann::json& rows) {
  return script_.AnswerJson("GetYhdjkpzMx", {dzsphm}, "rows", rows);
}
bool ScriptedPaymentMgr::GetJfcs(const std::string& djxh, const std::string& swjgDm, const std::string& csDm,
                                 std::string& value, int32_t reserved1, int32_t reserved2) {
  // Steps are kept by operation name alone, so csDm doesn't choose the answer; successive calls
  // take successive steps.
  return script_.AnswerText("GetJfcs", {djxh, swjgDm, csDm, reserved1, reserved2}, "value", value);
}
bool ScriptedPaymentMgr::StartArrearsQuery(std::string& token) {
  // The explicit empty array records an empty argument list, where {} would make a JSON null.
  return script_.AnswerText("StartArrearsQuery", nlohmann::json::array(), "token", token);
}
int32_t ScriptedPaymentMgr::PollArrearsQuery(const std::string& token) {
  return script_.AnswerNumber("PollArrearsQuery", {token});
}
int32_t ScriptedPaymentMgr::GetArrearsCount() {
  return script_.AnswerNumber("GetArrearsCount", nlohmann::json::array());
}

}  // namespace host
