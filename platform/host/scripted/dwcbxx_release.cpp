// The unit insurance service's abnormal-household release, answered by its script step by step: the
// scenario gives the registrations, rows, records and approver, and changes the records from one call
// to the next as the tax side would.

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_registrations.h"
#include "rtl/json_member_text.h"

namespace host {

// Each method of the release goes through here: one step of the script is played, its named out
// member becomes the value and its "message" the text. A step that did not succeed gives the
// script's last error as the message instead.
bool ScriptedDwcbxx::Answered(const char* operation, nlohmann::json arguments, const char* outName,
                              nlohmann::json& value, std::string& message) {
  const ScriptStep step = script_.Answer(operation, std::move(arguments));
  const nlohmann::json& out = step.Out(outName);
  // The value is taken before success is looked at, so a failing step can still hand one out. A
  // step without the member leaves what the caller put in, which is how SubmitRelease gets its
  // default.
  if (!out.is_null()) value = out;
  message = step.Succeeded() ? rtl::JsonStringValue(step.Out("message")) : script_.LastError();
  return step.Succeeded();
}

bool ScriptedDwcbxx::QueryUnitRegistrations(const std::string& djxh, const std::string& swjgDm, nlohmann::json& list,
                                            std::string& message, IProgressView*) {
  return Answered("QueryUnitRegistrations", {djxh, swjgDm}, "list", list, message);
}

bool ScriptedDwcbxx::QueryInsuranceInfo(const nlohmann::json& registration, nlohmann::json& list,
                                        std::string& message, IProgressView*) {
  // array() makes a list of one argument for certain; bare braces round a single json value can be
  // read as a copy of that value.
  return Answered("QueryInsuranceInfo", nlohmann::json::array({registration}), "list", list, message);
}

bool ScriptedDwcbxx::QueryReleaseRecords(const nlohmann::json& registration, nlohmann::json& list,
                                         std::string& message, IProgressView*) {
  return Answered("QueryReleaseRecords", nlohmann::json::array({registration}), "list", list, message);
}

bool ScriptedDwcbxx::QueryApprover(const nlohmann::json& condition, nlohmann::json& approver, std::string& message,
                                   IProgressView*) {
  return Answered("QueryApprover", nlohmann::json::array({condition}), "approver", approver, message);
}

bool ScriptedDwcbxx::FetchApprovalResults(const nlohmann::json& processInsIds, std::string& message,
                                          IProgressView*) {
  nlohmann::json unused;
  // Only success and message matter here; an out member named "none" would land in the local value
  // and be dropped.
  return Answered("FetchApprovalResults", nlohmann::json::array({processInsIds}), "none", unused, message);
}

bool ScriptedDwcbxx::SubmitRelease(const nlohmann::json& application, std::string& message, bool& refresh,
                                   IProgressView*) {
  nlohmann::json flag = false;
  const bool ok = Answered("SubmitRelease", nlohmann::json::array({application}), "refresh", flag, message);
  // Only a JSON true asks for a refresh: a missing member keeps false, and a number such as 1 or a
  // text counts as false.
  refresh = flag.is_boolean() && flag.get<bool>();
  return ok;
}

}  // namespace host
