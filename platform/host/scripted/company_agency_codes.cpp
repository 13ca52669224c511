/*
 * Turns the out value "codes" of three scripted operations into vectors of texts, replacing what
 * the caller's vector held. CodesOf drops entries that are not strings and gives an empty vector
 * when the value is no array. GetSbjbjgCodes also sorts and removes duplicates; the two levy lists
 * keep the script's order and repeats.
 */
#include <algorithm>

#include "host/scripted/scripted_company_service.h"

namespace host {

namespace {

std::vector<std::string> CodesOf(const nlohmann::json& listed) {
  std::vector<std::string> codes;
  if (!listed.is_array()) return codes;
  for (const auto& code : listed) {
    if (code.is_string()) codes.push_back(code.get<std::string>());
  }
  return codes;
}

}  // namespace

void ScriptedCompanyService::GetSbjbjgCodes(const std::string& djxh, const std::string& zgswjg, int32_t flags,
                                            std::vector<std::string>& codes) {
  codes = CodesOf(script_.Answer("GetSbjbjgCodes", {djxh, zgswjg, flags}).Out("codes"));
  std::sort(codes.begin(), codes.end());
  // std::unique drops only neighbouring equals, so the sort must come first: B, A, B becomes A, B,
  // B and then A, B.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

void ScriptedCompanyService::GetLevyItems(const std::string& djxh, std::vector<std::string>& codes) {
  codes = CodesOf(script_.Answer("GetLevyItems", {djxh}).Out("codes"));
}

void ScriptedCompanyService::GetLevySubItems(const std::string& djxh, std::vector<std::string>& codes, int32_t flags1,
                                             int32_t flags2, const std::string& zsxmDm) {
  codes = CodesOf(script_.Answer("GetLevySubItems", {djxh, flags1, flags2, zsxmDm}).Out("codes"));
}

}  // namespace host
