/*
 * Serves regional settings from a name-to-text map filled by the scenario, recording the reads
 * under their operation names. Loading the scenario replaces the whole map; the lookups then never
 * change it. An absent name and an empty text count alike: GetValue gives empty text for both, the
 * other two lookups their fallback.
 */
#include "host/scripted/scripted_regional_settings.h"

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "rtl/json_member_text.h"

namespace host {

void ScriptedRegionalSettings::Load(const nlohmann::json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"values"});
  if (auto values = member.find("values"); values != member.end()) {
    RequireObject(*values, memberPath + ".values");
    values_.clear();
    // Values are kept as text whatever their JSON type, since the lookups hand out strings only.
    for (const auto& [name, value] : values->items()) values_[name] = rtl::JsonValueText(value);
  }
}

void ScriptedRegionalSettings::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

bool ScriptedRegionalSettings::Load(IProgressView* progress) {
  // Without a script the load succeeds and leaves values_ alone; a script can only change the
  // answer, not the settings.
  if (script_.Scripted("Load")) return script_.AnswerFlag("Load", nlohmann::json::array({PointerArgument(progress)}));
  script_.Record("Load", nlohmann::json::array({PointerArgument(progress)}));
  return true;
}

void ScriptedRegionalSettings::GetValue(const std::string& name, std::string& value) {
  script_.Record("GetValue", nlohmann::json::array({name}));
  auto found = values_.find(name);
  value = found != values_.end() ? found->second : "";
}

std::string ScriptedRegionalSettings::GetValueOrDefault(const std::string& name, const std::string& fallback) {
  script_.Record("GetValueOrDefault", nlohmann::json::array({name, fallback}));
  auto found = values_.find(name);
  // A setting present but empty also yields the fallback, so callers never get empty text unless
  // their fallback is empty.
  return found != values_.end() && !found->second.empty() ? found->second : fallback;
}

std::string ScriptedRegionalSettings::GetNewHireStart() {
  script_.Record("GetNewHireStart", nlohmann::json::array());
  auto found = values_.find("xcbygkssj");
  return found != values_.end() && !found->second.empty() ? found->second : "去年1月";
}

}  // namespace host
