#pragma once
// The host's services as the service library offers them to the plug-ins. RegisterHostServices
// creates them over the host's settings and files each through the registrar under its interface id:
// IUIService, IPlatformManager, IBaseFuncs, IExcelService, ISysParamIntf, IDictionaryService and IWeightilyData
// as "Default"; ISysParamIntf and IDictionaryService also under the empty name (the unnamed registration), as
// are the scripted outside components (scripted/scripted_components.h).
// The answer holds the objects themselves, for the host program and tests to drive and read
// (message journal, queued answers, progress window, wait hint).

#include <functional>
#include <string>

#include "host/base_funcs.h"
#include "host/dictionary_service.h"
#include "host/employee_lookup.h"
#include "host/employee_service.h"
#include "host/excel_service.h"
#include "host/host_config.h"
#include "host/platform_manager.h"
#include "host/scripted/scripted_components.h"
#include "host/sys_param.h"
#include "host/ui_service.h"
#include "host/weightily_data.h"
#include "rtl/guid.h"
#include "rtl/interface.h"

namespace host {

using HostServiceRegistrar =
    std::function<void(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance)>;

struct HostServices {
  rtl::ComPtr<UIService> ui;
  rtl::ComPtr<PlatformManager> platform;
  rtl::ComPtr<BaseFuncs> baseFuncs;
  rtl::ComPtr<SysParamService> sysParams;
  rtl::ComPtr<DictionaryService> dictionary;
  rtl::ComPtr<ExcelService> excel;
  rtl::ComPtr<EmployeeService> employees;  // the outside employee service, under the empty name
  rtl::ComPtr<EmployeeLookupService> employeeLookup;  // its lookup by agency and person number, ""
  rtl::ComPtr<WeightilyData> weightilyData;  // the local-data component, "Default"
  ScriptedComponents components;           // the other outside components, under the empty name
};

HostServices RegisterHostServices(const HostServiceRegistrar& registrar, const HostConfig& config);

}  // namespace host
