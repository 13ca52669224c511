// The stored records' ID query and page load: answered from the script; the condition and the IDs are
// recorded as the operation's single argument.

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

bool ScriptedHdsbMgr::QuerySbjlIds(const nlohmann::json& condition, std::vector<std::string>& ids) {
  ScriptStep step = script_.Answer("QuerySbjlIds", nlohmann::json::array({condition}));
  OutCodes(step, "ids", ids);
  return step.Succeeded();
}

bool ScriptedHdsbMgr::LoadSbjlByIds(const std::vector<std::string>& ids, nlohmann::json& records) {
  return script_.AnswerJson("LoadSbjlByIds", nlohmann::json::array({ids}), "records", records);
}

}  // namespace host
