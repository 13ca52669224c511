/*
 * Answers the unit registration query wholly from a scenario script, whose step supplies list,
 * outcome and error text.
 */
#include "host/scripted/scripted_registrations.h"

#include "host/scripted/scenario_member.h"

namespace host {

bool ScriptedDwcbxx::GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                                   std::string& error) {
  // A null condition is recorded as JSON null, keeping the progress argument in second place.
  ScriptStep step = script_.Answer("GetDwcbxxList",
                                   {condition != nullptr ? *condition : nlohmann::json(), PointerArgument(progress)});
  OutJson(step, "list", list);
  error = step.Succeeded() ? std::string() : step.error;
  return step.Succeeded();
}

}  // namespace host
