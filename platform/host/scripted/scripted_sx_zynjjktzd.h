#pragma once
// Scriptable stand-in for the annuity notices (scenario member "sxZynjjktzdService", out value "notices"):
// each operation answers from its script (scripted_operations.h); every call is recorded.

#include <memory>

#include "host/scripted/scripted_operations.h"
#include "host/sx_zynjjktzd_service_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedSxZynjjktzd : public rtl::InterfacedObject<ISxZynjjktzdService> {
public:
  explicit ScriptedSxZynjjktzd(std::shared_ptr<CallJournal> journal) : script_("ISxZynjjktzdService", journal) {}
  ScriptedOperations& Script() { return script_; }

  bool QueryZynjjktzd(const std::string& djxh, const std::string& dwbh, const std::string& month,
                      nlohmann::json& notices) override {
    return script_.AnswerJson("QueryZynjjktzd", {djxh, dwbh, month}, "notices", notices);
  }
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
};

}  // namespace host
