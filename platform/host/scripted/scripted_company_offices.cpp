/*
 * Answers the tax-office questions from the script alone, with lists passing through ArrayOut and
 * single texts through OutText. The office code is recorded as the argument but selects nothing in
 * this code.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

namespace {

// An unscripted list answers an empty array, as a company without registrations there.
void ArrayOut(const ScriptStep& step, nlohmann::json& list, const char* key = "codes") {
  OutJson(step, key, list);
  // Checks the caller's variable after the script has had its turn, so a null, an object or a text
  // found there becomes an empty array and callers can iterate at once.
  if (!list.is_array()) list = nlohmann::json::array();
}

}  // namespace

void ScriptedCompanyService::GetTaxOfficeCodes(nlohmann::json& codes) {
  ArrayOut(script_.Answer("GetTaxOfficeCodes", nlohmann::json::array()), codes);
}

void ScriptedCompanyService::GetTaxpayerState(const std::string& swjgDm, std::string& state) {
  OutText(script_.Answer("GetTaxpayerState", {swjgDm}), "state", state);
}

void ScriptedCompanyService::GetSbdjxh(const std::string& swjgDm, std::string& sbdjxh) {
  OutText(script_.Answer("GetSbdjxh", {swjgDm}), "sbdjxh", sbdjxh);
}

void ScriptedCompanyService::GetAgencyCodes(const std::string& swjgDm, nlohmann::json& codes) {
  ArrayOut(script_.Answer("GetAgencyCodes", {swjgDm}), codes);
}

void ScriptedCompanyService::GetUnitRegistrations(const std::string& swjgDm, nlohmann::json& list) {
  // Names its own key, as the default "codes" would look for the wrong out value.
  ArrayOut(script_.Answer("GetUnitRegistrations", {swjgDm}), list, "registrations");
}

}  // namespace host
