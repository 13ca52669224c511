#include "common/payment_certificate_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct PaymentCertificateAccessors {
  ServiceAccessor<host::IPaymentRecordQuery> personRecords{"创建平台组件接口失败！"};
  ServiceAccessor<host::IEmployeeInsuredLookup> insuredLookup{"创建EmployeeService接口失败！"};
  ServiceAccessor<host::ICompanyPaymentRecordQuery> unitRecords{"创建平台组件接口失败！"};

  PaymentCertificateAccessors() {
    OnReleaseServiceAccessors([this] {
      personRecords.Clear();
      insuredLookup.Clear();
      unitRecords.Clear();
    });
  }
};

PaymentCertificateAccessors& Accessors() {
  static PaymentCertificateAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<host::IPaymentRecordQuery> GetIPaymentRecordQuery() { return Accessors().personRecords.Get(); }
rtl::ComPtr<host::IEmployeeInsuredLookup> GetIEmployeeInsuredLookup() { return Accessors().insuredLookup.Get(); }
rtl::ComPtr<host::ICompanyPaymentRecordQuery> GetICompanyPaymentRecordQuery() { return Accessors().unitRecords.Get(); }

}  // namespace common
