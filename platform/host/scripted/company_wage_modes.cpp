/*
 * Answers a list of unit numbers and a yes-or-no question from the script.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

bool ScriptedCompanyService::GetUnitNumberList(const std::string& djxh, const std::string& swjgDm, CodeList& list,
                                               const std::string& valid) {
  return AnswerCodes("GetUnitNumberList", {djxh, swjgDm, valid}, list);
}

bool ScriptedCompanyService::DeclaresByType() {
  // Only 1 means yes; 0, 2 or another number gives false.
  return script_.Answer("DeclaresByType", nlohmann::json::array()).Number() == 1;
}

}  // namespace host
