#pragma once
// A scriptable stand-in for the unit-total-wage manager (scenario member "dwgzzeManager"); unscripted,
// NeedDeclare answers false (nothing to declare). Every call is recorded.

#include <memory>

#include "host/dwgzze_manager_intf.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedDwgzzeManager : public rtl::InterfacedObject<IDwgzzeManager> {
public:
  explicit ScriptedDwgzzeManager(std::shared_ptr<CallJournal> journal) : script_("IDwgzzeManager", journal) {}
  ScriptedOperations& Script() { return script_; }

  void GetLastError(rtl::ComPtr<IHostError>& error) override {
    error = rtl::MakeCom<ScriptedError>(script_.LastError());
  }
  bool NeedDeclare() override { return script_.Answer("NeedDeclare", nlohmann::json::array()).Number() == 1; }

private:
  ScriptedOperations script_;
};

}  // namespace host
