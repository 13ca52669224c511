// The company service's refresh of the unit's registration data after an association change: recorded
// with what it receives (the progress as present or not), answered from the scenario's steps.

#include "host/scripted/scripted_company_service.h"

namespace host {

bool ScriptedCompanyService::UpdateInsuranceRegistration(const std::string& djxh, std::string& text,
                                                         IProgressView* progress, int32_t reserved1,
                                                         int32_t reserved2, int32_t reserved3) {
  return script_.AnswerFlag("UpdateInsuranceRegistration",
                            {djxh, text, progress != nullptr, reserved1, reserved2, reserved3});
}

bool ScriptedCompanyService::UpdateInsuranceRegistrationEx(const std::string& djxh, void* reserved,
                                                           IProgressView* progress, int32_t reserved1,
                                                           int32_t reserved2, int32_t reserved3) {
  return script_.AnswerFlag("UpdateInsuranceRegistrationEx",
                            {djxh, reserved != nullptr, progress != nullptr, reserved1, reserved2, reserved3});
}

}  // namespace host
