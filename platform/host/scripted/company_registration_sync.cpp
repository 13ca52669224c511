/*
 * Answers three synchronisation calls from script steps and synchronises nothing itself. The
 * reserved texts serve only as script arguments. Two of the calls reduce the step to a flag, while
 * SyncDwcbxx also hands out the error text of a failing step.
 */
#include "host/scripted/scripted_company_service.h"

namespace host {

bool ScriptedCompanyService::SyncDwdjxx(bool all, const std::string& reserved1, const std::string& reserved2,
                                        const std::string& reserved3, const std::string& reserved4) {
  return script_.AnswerFlag("SyncDwdjxx", {all, reserved1, reserved2, reserved3, reserved4});
}

bool ScriptedCompanyService::SyncDwcbxx(const std::string& djxh, std::string& error, const std::string& reserved1,
                                        const std::string& reserved2, const std::string& reserved3,
                                        const std::string& reserved4) {
  ScriptStep step = script_.Answer("SyncDwcbxx", {djxh, reserved1, reserved2, reserved3, reserved4});
  // Success clears the caller's text, so an error left from an earlier call is not taken for this
  // one's.
  error = step.Succeeded() ? std::string() : step.error;
  return step.Succeeded();
}

bool ScriptedCompanyService::SyncDwcbxxXj(const std::string& djxh, const std::string& reserved1,
                                          const std::string& reserved2, const std::string& reserved3,
                                          const std::string& reserved4, const std::string& reserved5) {
  // Five reserved texts follow djxh here, one more than in SyncDwcbxx.
  return script_.AnswerFlag("SyncDwcbxxXj", {djxh, reserved1, reserved2, reserved3, reserved4, reserved5});
}

}  // namespace host
