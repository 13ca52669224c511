#pragma once
// Scriptable stand-in for the platform enterprises' declaration-record synchronisation (scenario member
// "ptqyIntf"): each operation answers from its script (scripted_operations.h); every call is recorded.

#include <memory>

#include "host/ptqy_intf.h"
#include "host/scripted/declared_detail_match.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPtqy : public rtl::InterfacedObject<IPtqyIntf> {
public:
  explicit ScriptedPtqy(std::shared_ptr<CallJournal> journal) : script_("IPtqyIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  int32_t SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, int32_t reserved1, int32_t reserved2,
                   int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  void GetLastError(rtl::ComPtr<IHostError>& error) override {
    error = rtl::MakeCom<ScriptedError>(script_.LastError());
  }
  bool MatchReceipt(nlohmann::json& line) override { return MatchDeclaredDetail(script_, "MatchReceipt", line); }
  bool QuerySbjl(const nlohmann::json& condition, int32_t reserved1, nlohmann::json& records,
                 int32_t reserved2) override {
    return script_.AnswerJson("QuerySbjl", {condition, reserved1, reserved2}, "records", records);
  }
  bool QuerySbjlMx(const std::string& yblsh, nlohmann::json& detail) override {
    return script_.AnswerJson("QuerySbjlMx", {yblsh}, "detail", detail);
  }

private:
  ScriptedOperations script_;
};

}  // namespace host
