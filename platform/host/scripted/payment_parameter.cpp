/*
 * Answers a parameter request in two steps from the scenario script: RequestParameter gives a
 * serial, and FetchParameter turns a serial into a state and a value.
 */
#include "host/scripted/scripted_payment_mgr.h"

namespace host {

bool ScriptedPaymentMgr::RequestParameter(const std::string& djxh, const std::string& swjgDm, const std::string& csDm,
                                          std::string& serial) {
  return script_.AnswerText("RequestParameter", {djxh, swjgDm, csDm}, "serial", serial);
}

int32_t ScriptedPaymentMgr::FetchParameter(const std::string& serial, std::string& value) {
  const ScriptStep step = script_.Answer("FetchParameter", {serial});
  const int32_t state = step.Number();
  // Only state 0 with a text sets value; otherwise the caller's string stays as it was.
  if (state == 0 && step.Out("value").is_string()) value = step.Out("value").get<std::string>();
  return state;
}

}  // namespace host
