#pragma once
// Scriptable stand-in for the construction units' declaration-record synchronisation (scenario member
// "cjdwSbfSbIntf"): each operation answers from its script (scripted_operations.h); every call is recorded.

#include <memory>

#include "host/cjdw_sbf_sb_intf.h"
#include "host/scripted/declared_detail_match.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCjdwSbfSb : public rtl::InterfacedObject<ICjdwSbfSbIntf> {
public:
  explicit ScriptedCjdwSbfSb(std::shared_ptr<CallJournal> journal) : script_("ICjdwSbfSbIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  int32_t SyncSbjl(const std::string& djxh, int32_t reserved, const std::string& sbrqq, const std::string& sbrqz,
                   int32_t reserved1, int32_t reserved2, int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {djxh, reserved, sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool MatchReceipt(nlohmann::json& line) override { return MatchDeclaredDetail(script_, "MatchReceipt", line); }

private:
  ScriptedOperations script_;
};

}  // namespace host
