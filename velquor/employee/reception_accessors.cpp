#include "velquor/employee/reception_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

struct ReceptionAccessors {
  common::ServiceAccessor<host::IEmployeeReceptionService> reception{"创建EmployeeService接口失败！"};
  common::ServiceAccessor<host::IEmployeeLookupService> lookup{"创建接口失败！"};

  ReceptionAccessors() {
    common::OnReleaseServiceAccessors([this] {
      reception.Clear();
      lookup.Clear();
    });
  }
};

ReceptionAccessors& Accessors() {
  static ReceptionAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<host::IEmployeeReceptionService> GetIEmployeeReceptionService() { return Accessors().reception.Get(); }
rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService() { return Accessors().lookup.Get(); }

}  // namespace velquor
