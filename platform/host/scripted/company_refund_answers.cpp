/*
 * Answers a registration list and two code texts purely from script steps.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

void ScriptedCompanyService::GetRegistrations(const std::string& jfrlxDm, nlohmann::json& list) {
  // The out value is passed on without a check that it is an array.
  list = script_.Answer("GetRegistrations", {jfrlxDm}).Out("list");
}

void ScriptedCompanyService::GetZgswksDm(const std::string& zgswjg, const std::string& jfrlxDm, std::string& text) {
  script_.AnswerText("GetZgswksDm", {zgswjg, jfrlxDm}, "text", text);
}

void ScriptedCompanyService::GetXzqhDm(const std::string& jfrlxDm, const std::string& zgswjg, const std::string& dwbh,
                                       const std::string& sbjbjgDm, std::string& text) {
  // The script arguments start with jfrlxDm, then zgswjg, the reverse of GetZgswksDm.
  script_.AnswerText("GetXzqhDm", {jfrlxDm, zgswjg, dwbh, sbjbjgDm}, "text", text);
}

}  // namespace host
