#pragma once
// A scriptable stand-in for the unit insurance registrations (scenario member "dwcbxxService", out value
// "list"). Every call is recorded. The annual contribution wages' stand-in ("njfgzIntf") is in
// wage_family.h.

#include <memory>

#include "host/dwcbxx_service_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedDwcbxx : public rtl::InterfacedObject<IDwcbxxService> {
public:
  explicit ScriptedDwcbxx(std::shared_ptr<CallJournal> journal) : script_("IDwcbxxService", journal) {}
  ScriptedOperations& Script() { return script_; }

  bool GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                     std::string& error) override;

private:
  ScriptedOperations script_;
};


}  // namespace host
