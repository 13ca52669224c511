#pragma once
// Scriptable stand-ins for the components the portal prepares at a company switch and refreshes:
// "hdsbDAO", "paymentDAO", "contributionInfoService" (out value "text" or "error"), "dwtfglService";
// "cfcbdjService" is in scripted_cfcbdj.h. Each operation answers from its script (scripted_operations.h); every call is
// recorded.

#include <memory>

#include "host/contribution_info_intf.h"
#include "host/dwtfgl_service_intf.h"
#include "host/scripted/scripted_hdsb_dao.h"
#include "host/payment_dao_intf.h"
#include "host/scripted/scripted_cfcbdj.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

// The payment store ("IPaymentDAO"); the declaration store's stand-in is in scripted_hdsb_dao.h.
template <class Store>
class ScriptedLocalStore : public rtl::InterfacedObject<Store> {
public:
  ScriptedLocalStore(const char* component, std::shared_ptr<CallJournal> journal) : script_(component, journal) {}
  ScriptedOperations& Script() { return script_; }

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool RefreshLocal() override { return script_.AnswerFlag("RefreshLocal", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
};

using ScriptedPaymentDAO = ScriptedLocalStore<IPaymentDAO>;

class ScriptedContributionInfo : public rtl::InterfacedObject<IContributionInfoService> {
public:
  explicit ScriptedContributionInfo(std::shared_ptr<CallJournal> journal)
      : script_("IContributionInfoService", journal) {}
  ScriptedOperations& Script() { return script_; }

  // Recorded as their compact text, so that the members keep their order.
  bool SaveUnitInsuranceInfo(const nlohmann::ordered_json& list, std::string& text) override {
    return script_.AnswerText("SaveUnitInsuranceInfo", {list.dump()}, "text", text);
  }
  bool SaveProjectInsuranceInfo(const nlohmann::ordered_json& list, std::string& text) override {
    return script_.AnswerText("SaveProjectInsuranceInfo", {list.dump()}, "text", text);
  }
  bool PrepareInsuranceInfo(IProgressView* progress, std::string& error) override {
    ScriptStep step = script_.Answer("PrepareInsuranceInfo", {PointerArgument(progress)});
    error = step.Succeeded() ? std::string() : step.error;
    return step.Succeeded();
  }
  bool RefreshLocal() override { return script_.AnswerFlag("RefreshLocal", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
};

class ScriptedDwtfgl : public rtl::InterfacedObject<_DwtfglServiceIntf> {
public:
  explicit ScriptedDwtfgl(std::shared_ptr<CallJournal> journal) : script_("_DwtfglServiceIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  void ResetForCompany() override { script_.Answer("ResetForCompany", nlohmann::json::array()); }
  void UnitLoaded() override { script_.Answer("UnitLoaded", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
};

}  // namespace host
