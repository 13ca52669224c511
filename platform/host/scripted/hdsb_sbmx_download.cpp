/*
 * Hands out a request ID when a download starts and answers later polls from the script, without
 * checking that the polled ID was ever handed out.
 */
#include <string>

#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/json_member_text.h"

namespace host {

bool ScriptedHdsbMgr::GetJhsxList(nlohmann::json& codes) {
  return script_.AnswerJson("GetJhsxList", nlohmann::json::array(), "codes", codes);
}

bool ScriptedHdsbMgr::StartSbmxDownload(const std::string& yzpzxh, const std::string& sblsh, const std::string& xxh,
                                        std::string& requestId) {
  ScriptStep step = script_.Answer("StartSbmxDownload", {yzpzxh, sblsh, xxh});
  // Counted on every call, even a failed one or one with a scripted ID, so a second call that
  // lacks an ID gets "sbmx-2".
  ++sbmxRequests_;
  const nlohmann::json& given = step.Out("requestId");
  requestId = given.is_string() ? rtl::JsonStringValue(given) : "sbmx-" + std::to_string(sbmxRequests_);

  return step.Succeeded();
}

int32_t ScriptedHdsbMgr::PollSbmxDownload(const std::string& requestId, const std::string& dwhdid, int32_t recordId,
                                          std::string& value) {
  ScriptStep step = script_.Answer("PollSbmxDownload", {requestId, dwhdid, recordId});
  OutText(step, "value", value);
  return step.Number();
}

}  // namespace host
