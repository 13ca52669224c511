/*
 * Creates the host's service objects, connects them and files their interfaces through the
 * registrar. The employee service comes before the lookup that shares it, and the scripted
 * components must exist before the journal, template folders and refund store can be attached. The
 * returned struct holds counted pointers to the same objects that were filed, so changes made
 * through it reach the plug-ins' services.
 */
#include "host/host_services.h"

#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_existing_annual_wages.h"
#include "host/scripted/scripted_regional_adjust.h"

namespace host {

namespace {

constexpr const char* kDefault = "Default";

// The instance as the interface I, which is how the service library hands it out.
template <class I, class Impl>
I* As(const rtl::ComPtr<Impl>& object) {
  return static_cast<I*>(object.Get());
}

}  // namespace

HostServices RegisterHostServices(const HostServiceRegistrar& registrar, const HostConfig& config) {
  // The values follow the order of the first six fields of HostServices; the other pointers start
  // null and are set below.
  HostServices services{rtl::MakeCom<UIService>(), rtl::MakeCom<PlatformManager>(config),
                        rtl::MakeCom<BaseFuncs>(config), rtl::MakeCom<SysParamService>(config),
                        rtl::MakeCom<DictionaryService>(config.resourceFolder + "dict/"),
                        rtl::MakeCom<ExcelService>()};
  services.employees = rtl::MakeCom<EmployeeService>();
  registrar(IEmployeeService::IID, "", As<IEmployeeService>(services.employees));
  registrar(IEmployeeReceptionService::IID, "", As<IEmployeeReceptionService>(services.employees->Reception()));
  services.employeeLookup = rtl::MakeCom<EmployeeLookupService>(services.employees);
  registrar(IEmployeeLookupService::IID, "", As<IEmployeeLookupService>(services.employeeLookup));
  services.weightilyData = rtl::MakeCom<WeightilyData>(config.appFolder + "Data_template.db", config.databaseKey);
  registrar(IWeightilyData::IID, kDefault, As<IWeightilyData>(services.weightilyData));
  // Replaces the whole components struct, so anything set in it, such as refundStore, has to come
  // after this line.
  services.components = ScriptedComponents::Register(registrar);
  // The employee lists' calls go to the components' journal; the people the registration feedback
  // registers join the employee records those lists show.
  services.employees->SetJournal(services.components.journal);
  // The callback captures a counted pointer, which keeps the employee service alive as long as the
  // callback is kept.
  services.components.registrationManager->OnRegistered(
      [employees = services.employees](const nlohmann::json& employee) { employees->TakeRegistered(employee); });
  services.components.wageStore->SetImportTemplateFolder(config.SubAppFolder("M7") + "Templates/Import/");
  services.components.retireeWages->SetTemplateFolder(config.SubAppFolder("M7") + "Templates/Export/");
  // The component is found through the journal; on null the folder is simply not set.
  if (auto* regional = JournalRegistry<ScriptedRegionalAdjust>::Of(*services.components.journal)) {
    regional->SetTemplateFolder(config.SubAppFolder("M7") + "Templates/Export/");
  }
  if (auto* annual = JournalRegistry<ScriptedExistingAnnualWages>::Of(*services.components.journal)) {
    annual->SetTemplateFolder(config.SubAppFolder("M7") + "Templates/Export/");
  }
  // Each call asks the platform anew, under the connection name of that moment.
  services.components.refundStore = rtl::MakeCom<RefundStore>([platform = services.platform] {
    rtl::ComPtr<IDBMechanism> connection;
    platform->GetDBMechanism(platform->ConnectionName(), connection);
    return connection;
  });
  registrar(IDwtfglDAOIntf::IID, "", As<IDwtfglDAOIntf>(services.components.refundStore));
  services.ui->SetDefaultAnswer(config.defaultAnswer);
  registrar(IUIService::IID, kDefault, As<IUIService>(services.ui));
  registrar(IPlatformManager::IID, kDefault, As<IPlatformManager>(services.platform));
  registrar(IBaseFuncs::IID, kDefault, As<IBaseFuncs>(services.baseFuncs));
  registrar(IExcelService::IID, kDefault, As<IExcelService>(services.excel));
  // One object goes under both names, so either request reaches the same state.
  for (const char* name : {kDefault, ""}) {
    registrar(ISysParamIntf::IID, name, As<ISysParamIntf>(services.sysParams));
    registrar(IDictionaryService::IID, name, As<IDictionaryService>(services.dictionary));
  }
  return services;
}

}  // namespace host
