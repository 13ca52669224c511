#pragma once
// Accessors of the services every view plug-in uses (see service_accessor.h). Each raises
// EServiceAccessError with its own failure text when the instance cannot be had. The UI service, the
// platform manager and the base functions are the host's "Default" instances.

#include <functional>

#include "common/intf/class_repository_service_intf.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/intf/sbfjn_service_intf.h"
#include "common/intf/seal_service_intf.h"
#include "common/intf/sfxy_service_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "common/intf/ui_ex_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/intf/wszm_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/intf/zcpt_service_intf.h"
#include "host/cjdw_sbf_sb_intf.h"
#include "host/company_service_intf.h"
#include "host/contribution_info_intf.h"
#include "host/base_funcs_intf.h"
#include "host/dictionary_intf.h"
#include "host/dwcbxx_service_intf.h"
#include "host/dwgzze_manager_intf.h"
#include "host/employee_service_intf.h"
#include "host/excel_service_intf.h"
#include "host/fpsb_intf.h"
#include "host/hdsb_dao_intf.h"
#include "host/hdsb_mgr_intf.h"
#include "host/jssb_intf.h"
#include "host/njfgz_intf.h"
#include "host/payment_dao_intf.h"
#include "host/payment_mgr_intf.h"
#include "host/platform_manager_intf.h"
#include "host/ptqy_intf.h"
#include "host/sx_zynjjktzd_service_intf.h"
#include "host/sys_param_intf.h"
#include "host/ui_service_intf.h"
#include "host/zgjfdj_mgr_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<IClassRepositoryService> GetIClassRepositoryService();
rtl::ComPtr<host::IUIService> GetIUIService();
rtl::ComPtr<host::IPlatformManager> GetIPlatformManager();
rtl::ComPtr<host::IBaseFuncs> GetIBaseFuncs();
rtl::ComPtr<host::IDictionaryService> GetIDictionaryService();
rtl::ComPtr<host::ISysParamIntf> GetISysParamIntf();
rtl::ComPtr<IGroupService> GetIGroupService();
// The current company's facts, one object that every plug-in shares.
rtl::ComPtr<IKjywrInfo> GetIKjywrInfo();
// Carravel's system configuration: functions enabled, system switches.
rtl::ComPtr<ISyspzxxIntf> GetISyspzxxIntf();
// The outside employee service.
rtl::ComPtr<host::IEmployeeService> GetIEmployeeService();
// Carravel's seal service.
rtl::ComPtr<ISealService> GetISealService();
// Carravel's fee-payment service.
rtl::ComPtr<ISbfjnService> GetISbfjnService();
// Carravel's company accounts, regional differences, and users and rights.
rtl::ComPtr<IKjywrService> GetIKjywrService();
rtl::ComPtr<ISysDifferService> GetISysDifferService();
rtl::ComPtr<IUserRightsService> GetIUserRightsService();
// Carravel's tax-payment certificate service.
rtl::ComPtr<IWszmService> GetIWszmService();
// The bank dictionaries, one instance for the views and the agreement service.
rtl::ComPtr<IYhxxServiceIntf> GetIYhxxServiceIntf();
// Carravel's tripartite-agreement service.
rtl::ComPtr<ISfxyServiceIntf> GetISfxyServiceIntf();
// Carravel's support-platform invocation.
rtl::ComPtr<IZcptServiceIntf> GetIZcptServiceIntf();
// The outside components of the declaration and payment views.
rtl::ComPtr<host::IFpsbIntf> GetIFpsbIntf();
rtl::ComPtr<host::IJssbIntf> GetIJssbIntf();
rtl::ComPtr<host::ICjdwSbfSbIntf> GetICjdwSbfSbIntf();
rtl::ComPtr<host::IPtqyIntf> GetIPtqyIntf();
rtl::ComPtr<host::ISxZynjjktzdService> GetISxZynjjktzdService();
rtl::ComPtr<host::ICompanyService> GetICompanyService();
// The host's workbook service ("Default" instance).
rtl::ComPtr<host::IExcelService> GetIExcelService();
rtl::ComPtr<host::IDwcbxxService> GetIDwcbxxService();
rtl::ComPtr<host::InjfgzIntf> GetInjfgzIntf();
rtl::ComPtr<host::IHdsbMgr> GetIHdsbMgr();
rtl::ComPtr<host::IPaymentMgr> GetIPaymentMgr();
// The local stores the portal refreshes after a rule-file update.
rtl::ComPtr<host::IHdsbDAO> GetIHdsbDAO();
rtl::ComPtr<host::IPaymentDAO> GetIPaymentDAO();
rtl::ComPtr<host::IContributionInfoService> GetIContributionInfoService();
// The staged employee contribution registrations.
rtl::ComPtr<host::IZgjfdjMgr> GetIZgjfdjMgr();
// The contribution-wage kinds (one cached instance each, so a view and its dialogs share the staged
// rows) and the unit-total-wage manager.
rtl::ComPtr<host::Injfgz_rc_aryIntf> GetInjfgz_rc_aryIntf();
rtl::ComPtr<host::Injfgz_rc_axzIntf> GetInjfgz_rc_axzIntf();
rtl::ComPtr<host::IDwgzzeManager> GetIDwgzzeManager();
// Carravel's UI extension (the count-down question), as the wage records view asks for it.
rtl::ComPtr<IUIExService> GetIUIExService();

// What unloading the plug-in does to the accessors: the counted references are given back, the
// uncounted ones forgotten; the next call looks the service up again.
void ReleaseServiceAccessors();
// A feature's own accessors join that release: the callback runs after the others are cleared.
void OnReleaseServiceAccessors(std::function<void()> release);

}  // namespace common
