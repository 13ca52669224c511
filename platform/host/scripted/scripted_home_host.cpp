#include "host/scripted/scripted_home_host.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_registrations.h"

#include <map>
#include <mutex>

namespace host {

namespace {

// The step's flag; false when the operation has no steps.
bool ScriptedFlag(ScriptedOperations& script, const std::string& operation, nlohmann::json arguments) {
  // The scripted flag is tested as well as the outcome, so an operation without a step gives false
  // whatever Succeeded would say of an empty step.
  ScriptStep step = script.Answer(operation, std::move(arguments));
  return step.scripted && step.Succeeded();
}

// A member shared with another stand-in carries that one's data too, which is no operation here.
void LoadMember(const nlohmann::json& holder, const std::string& prefix, const char* name, ScriptedOperations& script,
                const std::set<std::string>& dataMembers = {}) {
  // A missing member is not an error: the script stays as it was and its operations give their
  // unscripted answers. The name is appended to the prefix as it stands, so the prefix must bring
  // its own separator.
  auto member = holder.find(name);
  if (member != holder.end()) script.Load(*member, prefix + name, dataMembers);
}

}  // namespace

void ScriptedPlatformManagerHome::SetNavItem(const std::string& itemId, const std::string& settings) {
  script_.Record("SetNavItem", {itemId, settings});
}
void ScriptedPlatformManagerHome::PrepareLogout() { script_.Record("PrepareLogout", nlohmann::json::array()); }
void ScriptedPlatformManagerHome::SendHostCommand(const std::string& command, int32_t flags) {
  // Recorded before the handler runs, so calls the handler makes come later in the journal. The
  // handler gets the command without the flags.
  script_.Record("SendHostCommand", {command, flags});
  if (hostCommand_) hostCommand_(command);
}

bool ScriptedCompanyUnitFacts::EmployeeListOff(const std::string& djxh, const std::string& zgswjg) {
  return ScriptedFlag(script_, "EmployeeListOff", {djxh, zgswjg});
}
int32_t ScriptedCompanyUnitFacts::GetUnitKind(const std::string& djxh) {
  ScriptStep step = script_.Answer("GetUnitKind", {djxh});
  return step.scripted ? step.Number() : 0;
}
void ScriptedCompanyUnitFacts::GetUnitNatures(std::string& natures) {
  OutText(script_.Answer("GetUnitNatures", nlohmann::json::array()), "natures", natures);
}
bool ScriptedCompanyUnitFacts::Area32Flag() { return ScriptedFlag(script_, "Area32Flag", nlohmann::json::array()); }
// Shared by the operations that answer with a list under "codes". On return codes is an array
// whatever the script held, so callers can loop over it without checking its type.
void ScriptedCompanyUnitFacts::Codes(const char* operation, nlohmann::json arguments, nlohmann::json& codes) {
  OutJson(script_.Answer(operation, std::move(arguments)), "codes", codes);
  if (!codes.is_array()) codes = nlohmann::json::array();
}
void ScriptedCompanyUnitFacts::GetTaxOfficesKind3(const std::string& valid, nlohmann::json& codes) {
  Codes("GetTaxOfficesKind3", {valid}, codes);
}
void ScriptedCompanyUnitFacts::GetTaxOfficesKind4(const std::string& valid, nlohmann::json& codes) {
  Codes("GetTaxOfficesKind4", {valid}, codes);
}
void ScriptedCompanyUnitFacts::GetTaxOfficesKindC(nlohmann::json& codes) {
  Codes("GetTaxOfficesKindC", nlohmann::json::array(), codes);
}
void ScriptedCompanyUnitFacts::UnitSwitched() { script_.Record("UnitSwitched", nlohmann::json::array()); }
void ScriptedCompanyUnitFacts::UnitLoaded() { script_.Record("UnitLoaded", nlohmann::json::array()); }
// The keys come from the out value "codes", like the tax offices. Earlier contents of keys are
// replaced and entries that are not strings are skipped: ["a", 5, "b"] gives the two keys "a" and
// "b".
void ScriptedCompanyUnitFacts::GetRegistrationKeys(std::vector<std::string>& keys) {
  nlohmann::json answer;
  Codes("GetRegistrationKeys", nlohmann::json::array(), answer);
  keys.clear();
  for (const auto& key : answer) {
    if (key.is_string()) keys.push_back(key.get<std::string>());
  }
}

bool ScriptedEmployeeUnitHooks::HasEmployeeData(const std::string& djxh) {
  return ScriptedFlag(script_, "HasEmployeeData", {djxh});
}
void ScriptedEmployeeUnitHooks::Refresh4403() { script_.Record("Refresh4403", nlohmann::json::array()); }
void ScriptedEmployeeUnitHooks::UnitLoadedA() { script_.Record("UnitLoadedA", nlohmann::json::array()); }
void ScriptedEmployeeUnitHooks::UnitLoadedB() { script_.Record("UnitLoadedB", nlohmann::json::array()); }
void ScriptedEmployeeUnitHooks::GetCachedList(const std::string& name, nlohmann::json& list) {
  OutJson(script_.Answer("GetCachedList", {name}), "list", list);
  if (!list.is_array()) list = nlohmann::json::array();
}

bool ScriptedReminderDetails::GetReminderDetails(const std::string& param, nlohmann::json& list) {
  const ScriptStep step = script_.Answer("GetReminderDetails", {param});
  // The list is set before the outcome is looked at, so a failing step can still deliver one;
  // anything but an array becomes an empty array.
  list = step.Out("list").is_array() ? step.Out("list") : nlohmann::json::array();
  return step.Succeeded();
}

bool ScriptedRegistrationChoice::GetRegistrations(const std::string& djxh, nlohmann::json& list, std::string& error) {
  const ScriptStep step = script_.Answer("GetRegistrations", {djxh});
  list = step.Out("list").is_array() ? step.Out("list") : nlohmann::json::array();
  // LastError is read after Answer has run, and a success empties the caller's error text so that
  // no older message remains in it.
  error = step.Succeeded() ? std::string() : script_.LastError();
  return step.Succeeded();
}

void ScriptedDeclarationUnitHooks::UnitLoadedA() { script_.Record("UnitLoadedA", nlohmann::json::array()); }
void ScriptedDeclarationUnitHooks::UnitLoadedB() { script_.Record("UnitLoadedB", nlohmann::json::array()); }
// The text is an out value, so it is left out of the recorded arguments; it comes back empty,
// whatever it held before.
void ScriptedDeclarationUnitHooks::CheckPendingDeclarations(int32_t mode, std::string& text, int32_t reserved1,
                                                            int32_t reserved2, int32_t reserved3) {
  script_.Record("CheckPendingDeclarations", {mode, reserved1, reserved2, reserved3});
  text.clear();
}

namespace {

// Has its own script object so that its run is recorded under "IUnitLoadTask", yet in the same
// journal as the hooks that made it.
class ScriptedUnitLoadTask : public rtl::InterfacedObject<IUnitLoadTask> {
public:
  explicit ScriptedUnitLoadTask(std::shared_ptr<CallJournal> journal) : script_("IUnitLoadTask", journal) {}
  void Run() override { script_.Record("Run", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
};

}  // namespace

// The base class is initialised first and gets a copy of the pointer; the member then takes the
// parameter by move. The journal is kept here because tasks made later need it.
ScriptedWageUnitHooks::ScriptedWageUnitHooks(std::shared_ptr<CallJournal> journal)
    : ScriptedUnitLoaded<IWageUnitHooks>("InjfgzIntf", journal), journal_(std::move(journal)) {}

void ScriptedWageUnitHooks::GetUnitLoadTask(rtl::ComPtr<IUnitLoadTask>& task) {
  script_.Record("GetUnitLoadTask", nlohmann::json::array());
  task = rtl::MakeCom<ScriptedUnitLoadTask>(journal_);
}

// One journal goes to all of them, so calls on different services end up in a single sequence. The
// reminder details and the declaration hooks both record under "IHdsbMgr".
ScriptedHomeHost::ScriptedHomeHost(const std::shared_ptr<CallJournal>& journal)
    : platform(rtl::MakeCom<ScriptedPlatformManagerHome>(journal)),
      company(rtl::MakeCom<ScriptedCompanyUnitFacts>(journal)),
      employees(rtl::MakeCom<ScriptedEmployeeUnitHooks>(journal)),
      registrations(rtl::MakeCom<ScriptedRegistrationChoice>(journal)),
      reminderDetails(rtl::MakeCom<ScriptedReminderDetails>(journal)),
      declarationHooks(rtl::MakeCom<ScriptedDeclarationUnitHooks>(journal)),
      paymentHooks(rtl::MakeCom<ScriptedUnitLoaded<IPaymentUnitHooks>>("IPaymentMgr", journal)),
      wageHooks(rtl::MakeCom<ScriptedWageUnitHooks>(journal)) {}

// The declaration, payment and wage hooks are not loaded, since they record calls and take no
// answers from a script.
void ScriptedHomeHost::Load(const nlohmann::json& holder, const std::string& prefix) {
  LoadMember(holder, prefix, "platformManager", platform->Script());
  LoadMember(holder, prefix, "companyService", company->Script(), ScriptedCompanyService::DataMembers());
  LoadMember(holder, prefix, "employeeUnitHooks", employees->Script());
  LoadMember(holder, prefix, "dwcbxxService", registrations->Script(), ScriptedDwcbxx::DataMembers());
  LoadMember(holder, prefix, "reminderDetails", reminderDetails->Script());
}

namespace {

std::mutex& HomeHostsMutex() {
  static std::mutex mutex;
  return mutex;
}

// By journal; each keeps its journal alive, so an address is never reused while it is listed.
std::map<const CallJournal*, std::unique_ptr<ScriptedHomeHost>>& HomeHosts() {
  // Allocated once and not deleted, so no destructor empties the registry at exit while other
  // static objects may still use it.
  static auto* registry = new std::map<const CallJournal*, std::unique_ptr<ScriptedHomeHost>>();
  return *registry;
}

}  // namespace

ScriptedHomeHost& MakeHomeHost(const std::shared_ptr<CallJournal>& journal) {
  std::lock_guard lock(HomeHostsMutex());
  // A second call for the same journal replaces the set made before, which ends the validity of
  // references to that earlier ScriptedHomeHost. The new one is built while the lock is held, so
  // its constructors must not call MakeHomeHost or HomeHostOf: the mutex is not recursive.
  auto& entry = HomeHosts()[journal.get()];
  entry = std::make_unique<ScriptedHomeHost>(journal);
  return *entry;
}

ScriptedHomeHost* HomeHostOf(const CallJournal& journal) {
  // The lock covers the lookup alone. The returned pointer is used without it and holds good until
  // MakeHomeHost is called again for that journal.
  std::lock_guard lock(HomeHostsMutex());
  auto found = HomeHosts().find(&journal);
  return found != HomeHosts().end() ? found->second.get() : nullptr;
}

}  // namespace host
