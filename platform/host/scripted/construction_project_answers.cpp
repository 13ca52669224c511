// The company service stand-in's construction projects: answered from the scenario's data
// (construction_projects.h) unless the operation is scripted.

#include "host/scripted/scripted_company_service.h"

namespace host {

// Routes each project operation either to a script step or to projects_, which computes from the
// scenario's data. Load gives both the same member, together with this set of keys for script_, so
// that it knows which keys are data. An operation asks Scripted first; without a script it records
// the call and then uses projects_. The set is built on the first call and lives until the program
// ends, so returning a reference is sound.
const std::set<std::string>& ScriptedCompanyService::DataMembers() {
  // The insured registrations' data belongs to its own stand-in (scripted_project_insured.h), the unit
  // notes to theirs (scripted_company_dwxz.h).
  static const std::set<std::string> members = {"constructionProjects", "projectCollectMode", "insuredRegistrations",
                                                "insuredRegistrationUpdate", "dwxzTexts"};
  return members;
}

void ScriptedCompanyService::Load(const nlohmann::json& member, const std::string& memberPath) {
  // The set passed along also names keys that projects_ does not read, because they sit in the
  // same member.
  script_.Load(member, memberPath, DataMembers());
  projects_.Load(member, memberPath);
}

bool ScriptedCompanyService::UpdateConstructionProjects(IProgressView* progress, int32_t share, int32_t reserved1,
                                                        int32_t reserved2) {
  const nlohmann::json arguments = {PointerArgument(progress), share, reserved1, reserved2};
  if (script_.Scripted("UpdateConstructionProjects")) return script_.AnswerFlag("UpdateConstructionProjects", arguments);
  script_.Record("UpdateConstructionProjects", arguments);
  // There is nothing to update without a script, yet the progress still moves on by its share:
  // from 40 with share 20 to 60. A null progress is accepted.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
  return true;
}

void ScriptedCompanyService::GetConstructionProjects(void* reserved1, void* reserved2, nlohmann::json& projects) {
  const nlohmann::json arguments = {PointerArgument(reserved1), PointerArgument(reserved2)};
  if (script_.Scripted("GetConstructionProjects")) {
    // The result of AnswerJson is dropped, as this method has no return value to carry it.
    script_.AnswerJson("GetConstructionProjects", arguments, "projects", projects);
    return;
  }
  script_.Record("GetConstructionProjects", arguments);
  projects = projects_.List();
}

void ScriptedCompanyService::GetConstructionProjectDetail(const nlohmann::json& filter, nlohmann::json& details) {
  if (script_.Scripted("GetConstructionProjectDetail")) {
    script_.AnswerJson("GetConstructionProjectDetail", {filter}, "details", details);
    return;
  }
  script_.Record("GetConstructionProjectDetail", {filter});
  // Calling value on JSON that is no object would throw, so such a filter looks up an empty id
  // instead.
  details = projects_.Detail(filter.is_object() ? filter.value("gcxmId", "") : "");
}

int32_t ScriptedCompanyService::GetProjectCollectMode() {
  if (script_.Scripted("GetProjectCollectMode")) return script_.AnswerNumber("GetProjectCollectMode", {});
  script_.Record("GetProjectCollectMode", nlohmann::json::array());
  return projects_.CollectMode();
}

bool ScriptedCompanyService::CalculateProjectFee(nlohmann::json& project, IProgressView* progress, int32_t share,
                                                 int32_t reserved1, int32_t reserved2) {
  // The script sees the project by its gcxmId, or null when it has none, and not by its amounts.
  const nlohmann::json arguments = {project.is_object() ? project.value("gcxmId", nlohmann::json()) : nlohmann::json(),
                                    PointerArgument(progress), share, reserved1, reserved2};
  if (script_.Scripted("CalculateProjectFee")) {
    return script_.AnswerJson("CalculateProjectFee", arguments, "project", project);
  }
  script_.Record("CalculateProjectFee", arguments);
  std::string error;
  // Calculate writes into the project only on success, so after a failure the caller's object is
  // as it was passed. The progress is not moved on this path.
  if (projects_.Calculate(project, error)) return true;
  script_.SetLastError(error);
  return false;
}

}  // namespace host
