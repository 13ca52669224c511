/*
 * Hands out service interfaces as ComPtr values, each through the same accessor template,
 * instantiated with the interface wanted and given the message for a failed access. The functions
 * keep no state of their own, so each call goes to the accessor again.
 */
#include "velquor/core/home_services.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IPlatformManagerHome> GetIPlatformManagerHome() {
  return common::AccessReleasedService<host::IPlatformManagerHome>("创建门户代理平台组件接口失败！");
}
// The reminder, declaration and payment accessors use this same failure text, so the message alone
// does not tell which interface was missing.
rtl::ComPtr<host::ICompanyUnitFacts> GetICompanyUnitFacts() {
  return common::AccessReleasedService<host::ICompanyUnitFacts>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IEmployeeUnitHooks> GetIEmployeeUnitHooks() {
  return common::AccessReleasedService<host::IEmployeeUnitHooks>("创建EmployeeService接口失败！");
}
rtl::ComPtr<host::IRegistrationChoice> GetIRegistrationChoice() {
  return common::AccessReleasedService<host::IRegistrationChoice>("创建DwcbxxService接口失败！");
}
rtl::ComPtr<host::IReminderDetails> GetIReminderDetails() {
  return common::AccessReleasedService<host::IReminderDetails>("创建平台组件接口失败！");
}
// Here the interface comes from common rather than host; the accessor template is the same.
rtl::ComPtr<common::ITaxDocService> GetITaxDocService() {
  return common::AccessReleasedService<common::ITaxDocService>("创建文书送达管理服务失败！");
}
rtl::ComPtr<host::IDeclarationUnitHooks> GetIDeclarationUnitHooks() {
  return common::AccessReleasedService<host::IDeclarationUnitHooks>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IPaymentUnitHooks> GetIPaymentUnitHooks() {
  return common::AccessReleasedService<host::IPaymentUnitHooks>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IWageUnitHooks> GetIWageUnitHooks() {
  return common::AccessReleasedService<host::IWageUnitHooks>("创建InjfgzIntf接口失败！");
}
// The text carries the interface name in brackets, which sets this failure apart from the shared
// wording.
rtl::ComPtr<host::_DwtfglServiceIntf> Get_DwtfglServiceIntf() {
  return common::AccessReleasedService<host::_DwtfglServiceIntf>("创建平台组件接口[_DwtfglServiceIntf]失败！");
}

}  // namespace velquor
