#pragma once
// A stand-in for the duplicate-registration service (scenario member "cfcbdjService"): its storage holds
// the records of "stored" (what a company switch finds kept) and a fetch replaces them by "remote" (what
// the tax authority has). A record may carry "fzpath", the ids of its employee's group and the groups
// above, which the storage keeps beside it. QueryCfcbdj filters the storage: "rybh", "ygxm" and "zjhm" by
// part, "zjlx" exactly, the group by the list's entry for the employee key (a group id or an id path)
// or, without one, by "fzpath". SubmitCfcbdjQr records the records and the code. An operation the scenario
// scripts answers from its script instead ("10042 超时" as "error", the notice as out "message"); every
// call is recorded.

#include <memory>

#include <nlohmann/json.hpp>

#include "host/cfcbdj_service_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCfcbdj : public rtl::InterfacedObject<ICfcbdjService> {
public:
  explicit ScriptedCfcbdj(std::shared_ptr<CallJournal> journal) : script_("ICfcbdjService", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and the data members "stored" and "remote".
  void Load(const nlohmann::json& member, const std::string& memberPath);
  const nlohmann::json& Stored() const { return stored_; }

  bool Prepare(const std::string& djxh) override { return script_.AnswerFlag("Prepare", {djxh}); }
  bool SyncCfcbdj(const std::string& djxh, const std::string& reserved1, const std::string& reserved2) override;
  void QueryCfcbdj(const std::string& rybh, const std::string& xm, const std::string& zjlx, const std::string& zjhm,
                   int32_t groupId, const rtl::StringList& list, nlohmann::json& result) override;
  bool SubmitCfcbdjQr(const std::string& djxh, const nlohmann::json& records, const std::string& code,
                      std::string& message, int32_t reserved1, int32_t reserved2) override;
  void GetErrMsg(std::string& text) override { text = script_.LastError(); }
  void UnitLoaded() override { script_.Answer("UnitLoaded", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
  nlohmann::json stored_ = nlohmann::json::array();
  nlohmann::json remote_ = nlohmann::json::array();
};

}  // namespace host
