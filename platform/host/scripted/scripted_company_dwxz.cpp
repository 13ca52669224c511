/*
 * Load builds a map from unit number to note text, and GetDwxzText answers from it after recording
 * the call.
 */
#include "host/scripted/scripted_company_dwxz.h"

#include "host/scripted/scenario_member.h"
#include "rtl/exception.h"

namespace host {

void ScriptedCompanyDwxz::Load(const nlohmann::json& companyService, const std::string& memberPath) {
  const auto member = companyService.find("dwxzTexts");
  if (member == companyService.end()) return;
  const std::string path = memberPath + ".dwxzTexts";
  RequireObject(*member, path);
  // Filled aside and moved in only at the end, so a value that is no text throws before the notes
  // already held are touched.
  std::map<std::string, std::string> texts;
  for (const auto& [dwbh, text] : member->items()) {
    if (!text.is_string()) throw rtl::Exception(path + "." + dwbh + ": a text expected");
    texts[dwbh] = text.get<std::string>();
  }
  texts_ = std::move(texts);
}

void ScriptedCompanyDwxz::GetDwxzText(const std::string& dwbh, std::string& text) {
  script_.Record("GetDwxzText", nlohmann::json::array({dwbh}));
  const auto found = texts_.find(dwbh);
  // An unknown unit clears the caller's text, just as an empty note would.
  text = found == texts_.end() ? std::string() : found->second;
}

}  // namespace host
