#pragma once
// Scriptable stand-ins for the home page's operations of the host's services (home_host_intf.h). Each
// records its calls in the components' journal under the service it belongs to ("IPlatformManager",
// "ICompanyService", "IEmployeeService", "IDwcbxxService", "IHdsbMgr") and answers from the scripts of the
// scenario members "platformManager", "companyService", "employeeUnitHooks", "dwcbxxService" and
// "reminderDetails" (out values "natures", "codes" (also the registration keys), "list"). Unscripted:
// employee-level data kept, kind 0, no natures, flag false, no tax offices or keys, employee data not
// downloaded, empty cached lists, no registrations and no reminder details (failures); hooks and the
// platform manager's operations are recorded only.

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/home_host_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPlatformManagerHome : public rtl::InterfacedObject<IPlatformManagerHome> {
public:
  explicit ScriptedPlatformManagerHome(std::shared_ptr<CallJournal> journal) : script_("IPlatformManager", journal) {}
  ScriptedOperations& Script() { return script_; }
  // What the host does on a command, after it was recorded.
  void OnHostCommand(std::function<void(const std::string& command)> handler) { hostCommand_ = std::move(handler); }
  void SetNavItem(const std::string& itemId, const std::string& settings) override;
  void PrepareLogout() override;
  void SendHostCommand(const std::string& command, int32_t flags) override;

private:
  ScriptedOperations script_;
  std::function<void(const std::string&)> hostCommand_;
};

class ScriptedCompanyUnitFacts : public rtl::InterfacedObject<ICompanyUnitFacts> {
public:
  explicit ScriptedCompanyUnitFacts(std::shared_ptr<CallJournal> journal) : script_("ICompanyService", journal) {}
  ScriptedOperations& Script() { return script_; }
  bool EmployeeListOff(const std::string& djxh, const std::string& zgswjg) override;
  int32_t GetUnitKind(const std::string& djxh) override;
  void GetUnitNatures(std::string& natures) override;
  bool Area32Flag() override;
  void GetTaxOfficesKind3(const std::string& valid, nlohmann::json& codes) override;
  void GetTaxOfficesKind4(const std::string& valid, nlohmann::json& codes) override;
  void GetTaxOfficesKindC(nlohmann::json& codes) override;
  void UnitSwitched() override;
  void UnitLoaded() override;
  void GetRegistrationKeys(std::vector<std::string>& keys) override;

private:
  void Codes(const char* operation, nlohmann::json arguments, nlohmann::json& codes);
  ScriptedOperations script_;
};

class ScriptedEmployeeUnitHooks : public rtl::InterfacedObject<IEmployeeUnitHooks> {
public:
  explicit ScriptedEmployeeUnitHooks(std::shared_ptr<CallJournal> journal) : script_("IEmployeeService", journal) {}
  ScriptedOperations& Script() { return script_; }
  bool HasEmployeeData(const std::string& djxh) override;
  void Refresh4403() override;
  void UnitLoadedA() override;
  void UnitLoadedB() override;
  void GetCachedList(const std::string& name, nlohmann::json& list) override;

private:
  ScriptedOperations script_;
};

class ScriptedRegistrationChoice : public rtl::InterfacedObject<IRegistrationChoice> {
public:
  explicit ScriptedRegistrationChoice(std::shared_ptr<CallJournal> journal) : script_("IDwcbxxService", journal) {}
  ScriptedOperations& Script() { return script_; }
  bool GetRegistrations(const std::string& djxh, nlohmann::json& list, std::string& error) override;

private:
  ScriptedOperations script_;
};

class ScriptedReminderDetails : public rtl::InterfacedObject<IReminderDetails> {
public:
  explicit ScriptedReminderDetails(std::shared_ptr<CallJournal> journal) : script_("IHdsbMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  bool GetReminderDetails(const std::string& param, nlohmann::json& list) override;
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
};

// The declaration, payment and wage services' company-load hooks, recorded only.
class ScriptedDeclarationUnitHooks : public rtl::InterfacedObject<IDeclarationUnitHooks> {
public:
  explicit ScriptedDeclarationUnitHooks(std::shared_ptr<CallJournal> journal) : script_("IHdsbMgr", journal) {}
  void UnitLoadedA() override;
  void UnitLoadedB() override;
  void CheckPendingDeclarations(int32_t mode, std::string& text, int32_t reserved1, int32_t reserved2,
                                int32_t reserved3) override;

private:
  ScriptedOperations script_;
};

// One hook "UnitLoaded" recorded under the service's name.
template <class Hooks>
class ScriptedUnitLoaded : public rtl::InterfacedObject<Hooks> {
public:
  ScriptedUnitLoaded(const char* service, std::shared_ptr<CallJournal> journal) : script_(service, journal) {}
  void UnitLoaded() override { script_.Record("UnitLoaded", nlohmann::json::array()); }

protected:
  ScriptedOperations script_;
};

// The wage service's hook; its task records its run as "IUnitLoadTask.Run".
class ScriptedWageUnitHooks : public ScriptedUnitLoaded<IWageUnitHooks> {
public:
  explicit ScriptedWageUnitHooks(std::shared_ptr<CallJournal> journal);
  void GetUnitLoadTask(rtl::ComPtr<IUnitLoadTask>& task) override;

private:
  std::shared_ptr<CallJournal> journal_;
};

// The home page's stand-ins, made for one journal.
struct ScriptedHomeHost {
  rtl::ComPtr<ScriptedPlatformManagerHome> platform;
  rtl::ComPtr<ScriptedCompanyUnitFacts> company;
  rtl::ComPtr<ScriptedEmployeeUnitHooks> employees;
  rtl::ComPtr<ScriptedRegistrationChoice> registrations;
  rtl::ComPtr<ScriptedReminderDetails> reminderDetails;
  rtl::ComPtr<ScriptedDeclarationUnitHooks> declarationHooks;
  rtl::ComPtr<ScriptedUnitLoaded<IPaymentUnitHooks>> paymentHooks;
  rtl::ComPtr<ScriptedWageUnitHooks> wageHooks;

  explicit ScriptedHomeHost(const std::shared_ptr<CallJournal>& journal);
  // Loads the scripts of the five members of holder (prefix: the holder's path in the scenario).
  void Load(const nlohmann::json& holder, const std::string& prefix);
};

// Makes them for the journal and keeps them for the life of the process (scripted_components.cpp
// files them with the other components).
ScriptedHomeHost& MakeHomeHost(const std::shared_ptr<CallJournal>& journal);
// Those made for that journal; null when none were.
ScriptedHomeHost* HomeHostOf(const CallJournal& journal);

}  // namespace host
