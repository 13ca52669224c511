/*
 * Answers unit numbers and two code lists from the script's out value "list". The three calls go
 * through ListOut, which turns a value that is no array into an empty one, so Codes can loop
 * without a type test of its own.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

namespace {

// An unscripted list answers an empty one, as a company without registrations.
nlohmann::json ListOut(const ScriptStep& step) {
  nlohmann::json list;
  OutJson(step, "list", list);
  return list.is_array() ? list : nlohmann::json::array();
}

CodeList Codes(const nlohmann::json& list) {
  CodeList codes;
  for (const auto& code : list) {
    // Entries that are not strings are dropped without an error.
    if (code.is_string()) codes.push_back(code.get<std::string>());
  }
  return codes;
}

}  // namespace

void ScriptedCompanyService::GetUnitNumbers(const std::string& swjgDm, nlohmann::json& list) {
  list = ListOut(script_.Answer("GetUnitNumbers", {swjgDm}));
}

CodeList ScriptedCompanyService::GetInsuranceTypes() {
  return Codes(ListOut(script_.Answer("GetInsuranceTypes", nlohmann::json::array())));
}

CodeList ScriptedCompanyService::GetInsuranceAccountKeys() {
  return Codes(ListOut(script_.Answer("GetInsuranceAccountKeys", nlohmann::json::array())));
}

}  // namespace host
