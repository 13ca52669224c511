#pragma once
// A stand-in for the settlement declaration (scenario member "jssbIntf"): it keeps the company's
// declarations in a store (jssb_store.h) and answers from it; an operation the scenario scripts
// (scripted_operations.h) answers from its script instead, out and var values by parameter name
// ("records", "details", "list", "main"). Every call is recorded.

#include <memory>

#include "host/jssb_intf.h"
#include "host/scripted/jssb_store.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedJssb : public rtl::InterfacedObject<IJssbIntf> {
public:
  explicit ScriptedJssb(std::shared_ptr<CallJournal> journal) : script_("IJssbIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  JssbStore& Store() { return store_; }
  // Scripts and the store's data ("records", "initData").
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool QueryJssbList(const nlohmann::json& condition, nlohmann::json& records, int32_t page, int32_t size) override;
  int32_t CountJssbList(const nlohmann::json& condition) override;
  bool LoadJssbMx(const std::string& recordId, nlohmann::json& details) override;
  bool GetJssbSwjgList(nlohmann::json& list) override;
  bool GetJssbJsnfList(nlohmann::json& list) override;
  bool DownloadJssbInitData(const std::string& year, const std::string& swjgDm, nlohmann::json& details,
                            IProgressView* progress, int32_t amount) override;
  bool SaveJssb(nlohmann::json& main) override;
  bool DeleteJssb(const std::vector<std::string>& recordIds) override;
  int32_t CountYjssb(const std::string& year) override;

private:
  // Records a call the store answers; a false answer keeps the failure text.
  bool Stored(const std::string& operation, nlohmann::json arguments, bool answer, const std::string& failure);

  ScriptedOperations script_;
  JssbStore store_;
};

}  // namespace host
