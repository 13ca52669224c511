#pragma once
// A scriptable stand-in for the settlement declaration (scenario member "jssbIntf"): every operation
// answers from its script (scripted_operations.h); out and var values by parameter name ("records",
// "details", "list", "main"). Every call is recorded.

#include <memory>

#include "host/jssb_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedJssb : public rtl::InterfacedObject<IJssbIntf> {
public:
  explicit ScriptedJssb(std::shared_ptr<CallJournal> journal) : script_("IJssbIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool QueryJssbList(const nlohmann::json& condition, nlohmann::json& records, int32_t page, int32_t size) override {
    return script_.AnswerJson("QueryJssbList", {condition, page, size}, "records", records);
  }
  int32_t CountJssbList(const nlohmann::json& condition) override {
    return script_.AnswerNumber("CountJssbList", {condition});
  }
  bool LoadJssbMx(const std::string& recordId, nlohmann::json& details) override {
    return script_.AnswerJson("LoadJssbMx", {recordId}, "details", details);
  }
  bool GetJssbSwjgList(nlohmann::json& list) override {
    return script_.AnswerJson("GetJssbSwjgList", nlohmann::json::array(), "list", list);
  }
  bool GetJssbJsnfList(nlohmann::json& list) override {
    return script_.AnswerJson("GetJssbJsnfList", nlohmann::json::array(), "list", list);
  }
  bool DownloadJssbInitData(const std::string& year, const std::string& swjgDm, nlohmann::json& details,
                            IProgressView* progress, int32_t amount) override {
    return script_.AnswerJson("DownloadJssbInitData", {year, swjgDm, PointerArgument(progress), amount}, "details",
                              details);
  }
  bool SaveJssb(nlohmann::json& main) override { return script_.AnswerJson("SaveJssb", {main}, "main", main); }
  bool DeleteJssb(const std::vector<std::string>& recordIds) override {
    return script_.AnswerFlag("DeleteJssb", {recordIds});
  }
  int32_t CountYjssb(const std::string& year) override { return script_.AnswerNumber("CountYjssb", {year}); }

private:
  ScriptedOperations script_;
};

}  // namespace host
