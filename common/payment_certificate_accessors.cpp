/*
 * Fetches each host interface through the shared accessor template, which keeps one accessor per
 * interface type; the functions here add only the type and the text for a failure.
 */
#include "common/payment_certificate_accessors.h"

#include "common/released_service_accessor.h"

namespace common {

rtl::ComPtr<host::IPaymentRecordQuery> GetIPaymentRecordQuery() {
  return AccessReleasedService<host::IPaymentRecordQuery>("创建平台组件接口失败！");
}
rtl::ComPtr<host::IEmployeeInsuredLookup> GetIEmployeeInsuredLookup() {
  return AccessReleasedService<host::IEmployeeInsuredLookup>("创建EmployeeService接口失败！");
}
rtl::ComPtr<host::ICompanyPaymentRecordQuery> GetICompanyPaymentRecordQuery() {
  return AccessReleasedService<host::ICompanyPaymentRecordQuery>("创建平台组件接口失败！");
}

}  // namespace common
