#pragma once
// A stand-in for the regional configuration (IXjSyspzxxIntf), seeded from the scenario's
// "wageServices"."regionalSettings": {"values": {"zgzdsbgz": "50000.00", ...}} and operation scripts
// ("Load" may be scripted to fail). The new-hire start is the value "xcbygkssj" ("去年1月" when none).
// Every call is recorded under "IXjSyspzxxIntf".

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/jfgztz_nd_3300_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedRegionalSettings : public rtl::InterfacedObject<IXjSyspzxxIntf> {
public:
  explicit ScriptedRegionalSettings(std::shared_ptr<CallJournal> journal) : script_("IXjSyspzxxIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  bool Load(IProgressView* progress) override;
  void GetValue(const std::string& name, std::string& value) override;
  std::string GetValueOrDefault(const std::string& name, const std::string& fallback) override;
  std::string GetNewHireStart() override;

private:
  ScriptedOperations script_;
  std::map<std::string, std::string> values_;
};

}  // namespace host
