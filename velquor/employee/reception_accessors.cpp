#include "velquor/employee/reception_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IEmployeeReceptionService> GetIEmployeeReceptionService() {
  return common::AccessReleasedService<host::IEmployeeReceptionService>("创建EmployeeService接口失败！");
}
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService() {
  return common::AccessReleasedService<host::IEmployeeLookupService>("创建接口失败！");
}

}  // namespace velquor
