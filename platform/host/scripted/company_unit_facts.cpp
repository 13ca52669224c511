/*
 * Answers facts about a unit from script steps and supplies a default where a plain step would not
 * do: false for flags, 0 for the unit kind, an empty array for tax office codes. The two
 * notifications at the end record that they were called and give no answer.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

namespace {

// The step's flag; false when the operation has no steps.
bool ScriptedFlag(ScriptedOperations& script, const std::string& operation, nlohmann::json arguments) {
  ScriptStep step = script.Answer(operation, std::move(arguments));
  // The test of scripted keeps an operation without steps false whatever Succeeded says about such
  // a step.
  return step.scripted && step.Succeeded();
}

}  // namespace

bool ScriptedCompanyService::EmployeeListOff(const std::string& djxh, const std::string& zgswjg) {
  return ScriptedFlag(script_, "EmployeeListOff", {djxh, zgswjg});
}

int32_t ScriptedCompanyService::GetUnitKind(const std::string& djxh) {
  ScriptStep step = script_.Answer("GetUnitKind", {djxh});
  return step.scripted ? step.Number() : 0;
}

void ScriptedCompanyService::GetUnitNatures(std::string& natures) {
  // There is no default here: natures holds what OutText leaves in it.
  OutText(script_.Answer("GetUnitNatures", nlohmann::json::array()), "natures", natures);
}

bool ScriptedCompanyService::Area32Flag() { return ScriptedFlag(script_, "Area32Flag", nlohmann::json::array()); }

void ScriptedCompanyService::GetTaxOfficesKind3(const std::string& valid, nlohmann::json& codes) {
  OutJson(script_.Answer("GetTaxOfficesKind3", {valid}), "codes", codes);
  // Testing after OutJson gives the caller an array whatever the step or the caller's own variable
  // held.
  if (!codes.is_array()) codes = nlohmann::json::array();
}

void ScriptedCompanyService::GetTaxOfficesKind4(const std::string& valid, nlohmann::json& codes) {
  OutJson(script_.Answer("GetTaxOfficesKind4", {valid}), "codes", codes);
  if (!codes.is_array()) codes = nlohmann::json::array();
}

void ScriptedCompanyService::GetTaxOfficesKindC(nlohmann::json& codes) {
  OutJson(script_.Answer("GetTaxOfficesKindC", nlohmann::json::array()), "codes", codes);
  if (!codes.is_array()) codes = nlohmann::json::array();
}

void ScriptedCompanyService::UnitSwitched() { script_.Record("UnitSwitched", nlohmann::json::array()); }

void ScriptedCompanyService::UnitLoaded() { script_.Record("UnitLoaded", nlohmann::json::array()); }

}  // namespace host
