// The refund-by-receipt operations of the scripted declaration manager: year loading and the declared
// list request answer from their scripts; the matching from the declared details its step holds
// (declared_detail_match.h).

#include "host/scripted/declared_detail_match.h"
#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

bool ScriptedHdsbMgr::LoadDeclaredYear(const std::string& reserved1, const std::string& reserved2,
                                       const std::string& reserved3, const std::string& reserved4,
                                       const std::string& firstMonth, const std::string& lastMonth) {
  return script_.AnswerFlag("LoadDeclaredYear", {reserved1, reserved2, reserved3, reserved4, firstMonth, lastMonth});
}

bool ScriptedHdsbMgr::RequestDeclaredList(const std::string& jfrlxDm, const std::string& firstMonth,
                                          const std::string& lastMonth, std::string& serial) {
  return script_.AnswerText("RequestDeclaredList", {jfrlxDm, firstMonth, lastMonth}, "serial", serial);
}

int32_t ScriptedHdsbMgr::FetchDeclaredList(const std::string& serial, const std::string& jfrlxDm) {
  return script_.AnswerNumber("FetchDeclaredList", {serial, jfrlxDm});
}

bool ScriptedHdsbMgr::MatchReceipt(nlohmann::json& line) { return MatchDeclaredDetail(script_, "MatchReceipt", line); }

bool ScriptedHdsbMgr::MatchReceiptByKind(const std::string&, nlohmann::json& line) {
  return MatchDeclaredDetail(script_, "MatchReceiptByKind", line);
}

}  // namespace host
