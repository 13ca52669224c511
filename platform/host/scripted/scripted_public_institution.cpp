/*
 * Holds one flag, read from the scenario or set directly, and returns it after recording the call.
 */
#include "host/scripted/scripted_public_institution.h"

#include "rtl/exception.h"

namespace host {

void ScriptedPublicInstitution::Load(const nlohmann::json& wageServices, const std::string& memberPath) {
  auto flag = wageServices.find("publicInstitution");
  // An absent member is no error and leaves the current value standing.
  if (flag == wageServices.end()) return;
  if (!flag->is_boolean()) throw rtl::Exception(memberPath + ".publicInstitution: true or false expected");
  publicInstitution_ = flag->get<bool>();
}

bool ScriptedPublicInstitution::IsPublicInstitution() {
  script_.Record("IsPublicInstitution", nlohmann::json::array());
  return publicInstitution_;
}

}  // namespace host
