// The payment manager's bank-side voucher writes, answered as the scenario scripts them; the progress
// a void is given moves by its amount, as the manager's own does.

#include "host/progress_view_intf.h"
#include "host/scripted/scripted_payment_mgr.h"

namespace host {

bool ScriptedPaymentMgr::VoidYhdjkpz(const std::string& djxh, const nlohmann::json& line, IProgressView* progress,
                                     int32_t amount) {
  const bool voided = script_.AnswerFlag("VoidYhdjkpz", {djxh, line, PointerArgument(progress), amount});
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + amount);
  return voided;
}
bool ScriptedPaymentMgr::ListYhdjkpzByJkzt(int32_t kind, const nlohmann::json& states, nlohmann::json& rows) {
  return script_.AnswerJson("ListYhdjkpzByJkzt", {kind, states}, "rows", rows);
}
bool ScriptedPaymentMgr::SetYhdjkpzKkzt(const std::string& dzsphm, const std::string& text, int32_t state) {
  return script_.AnswerFlag("SetYhdjkpzKkzt", {dzsphm, text, state});
}
bool ScriptedPaymentMgr::SaveJfmx(const nlohmann::json& records, const std::string& fkssqq, const std::string& fkssqz) {
  return script_.AnswerFlag("SaveJfmx", {records, fkssqq, fkssqz});
}

}  // namespace host
