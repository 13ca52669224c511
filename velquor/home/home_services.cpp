/*
 * Hands out the host's service interfaces to the home page, each through one cached accessor per
 * interface type that is made at first use and cleared with the plug-in's other accessors.
 */
#include "velquor/home/home_services.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// The cached reference goes with the other accessors' (the plug-in unloads, a test ends).
template <class I>
rtl::ComPtr<I> Accessed(const char* failureText) {
  // One static per interface type, so interfaces with the same failure text still have separate
  // accessors. The text is taken at the first call for a type; a different one passed later would
  // be ignored.
  static common::ServiceAccessor<I> accessor(failureText);
  // Registers the clearing once per type, on first use. The comma expression discards the call's
  // result and yields true, which gives the static something to hold.
  [[maybe_unused]] static const bool released =
      (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

}  // namespace

// The getters differ just in the interface and in the text for a failed creation.
rtl::ComPtr<host::IPlatformManagerHome> GetIPlatformManagerHome() {
  return Accessed<host::IPlatformManagerHome>("创建平台管理接口失败！");
}
rtl::ComPtr<host::ICompanyUnitFacts> GetICompanyUnitFacts() {
  return Accessed<host::ICompanyUnitFacts>("创建CompanyService接口失败！");
}
rtl::ComPtr<host::IEmployeeUnitHooks> GetIEmployeeUnitHooks() {
  return Accessed<host::IEmployeeUnitHooks>("创建EmployeeService接口失败！");
}
rtl::ComPtr<host::IRegistrationChoice> GetIRegistrationChoice() {
  return Accessed<host::IRegistrationChoice>("创建DwcbxxService接口失败！");
}
rtl::ComPtr<host::IReminderDetails> GetIReminderDetails() {
  return Accessed<host::IReminderDetails>("创建HdsbMgr接口失败！");
}
rtl::ComPtr<common::ITaxDocService> GetITaxDocService() {
  return Accessed<common::ITaxDocService>("创建TaxDocService接口失败！");
}
rtl::ComPtr<host::IDeclarationUnitHooks> GetIDeclarationUnitHooks() {
  return Accessed<host::IDeclarationUnitHooks>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IPaymentUnitHooks> GetIPaymentUnitHooks() {
  return Accessed<host::IPaymentUnitHooks>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IWageUnitHooks> GetIWageUnitHooks() { return Accessed<host::IWageUnitHooks>("创建InjfgzIntf接口失败！"); }
rtl::ComPtr<host::_DwtfglServiceIntf> Get_DwtfglServiceIntf() {
  return Accessed<host::_DwtfglServiceIntf>("创建平台组件接口[_DwtfglServiceIntf]失败！");
}

}  // namespace velquor
