/*
 * Hands the reception views their host services through common::AccessReleasedService, each with
 * its own failure text, while the text set is made anew by the object factory at each call.
 */
#include "velquor/employee/reception_accessors.h"

#include "common/released_service_accessor.h"
#include "common/service_locator.h"
#include "host/object_factory_intf.h"
#include "rtl/exception.h"

namespace velquor {

rtl::ComPtr<host::IEmployeeReceptionService> GetIEmployeeReceptionService() {
  return common::AccessReleasedService<host::IEmployeeReceptionService>("创建EmployeeService接口失败！");
}
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService() {
  return common::AccessReleasedService<host::IEmployeeLookupService>("创建接口失败！");
}

rtl::ComPtr<host::ICompanyDwxz> GetICompanyDwxz() {
  return common::AccessReleasedService<host::ICompanyDwxz>("创建平台组件接口失败！");
}

rtl::ComPtr<host::IStringSet> CreateHostStringSet() {
  constexpr int32_t kViewCapacity = 100000;
  rtl::ComPtr<host::IObjectFactory> factory;
  common::GetHostObjectFactory(factory);
  rtl::ComPtr<host::IStringSet> set;
  // The null test comes first because the factory is dereferenced right after it; a missing
  // factory and a refused creation raise the same exception.
  if (factory == nullptr || !factory->CreateStringSet(kViewCapacity, set)) {
    throw rtl::Exception("创建平台组件接口失败！");
  }
  return set;
}

}  // namespace velquor
