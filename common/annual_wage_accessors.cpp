#include "common/annual_wage_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct AnnualWageAccessors {
  ServiceAccessor<host::Injfgz_nd_aryIntf> annual{"创建Injfgz_nd_aryIntf接口失败！"};
  ServiceAccessor<host::Injfgztz_nd_aryIntf> adjustment{"创建Injfgztz_nd_aryIntf接口失败！"};
  ServiceAccessor<host::Injfgz_nd_axzIntf> annualByType{"创建Injfgz_nd_axzIntf接口失败！"};
  ServiceAccessor<host::Injfgztz_nd_axzIntf> adjustmentByType{"创建Injfgztz_nd_axzIntf接口失败！"};

  AnnualWageAccessors() {
    OnReleaseServiceAccessors([this] {
      annual.Clear();
      adjustment.Clear();
      annualByType.Clear();
      adjustmentByType.Clear();
    });
  }
};

AnnualWageAccessors& Accessors() {
  static AnnualWageAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<host::Injfgz_nd_aryIntf> GetInjfgz_nd_aryIntf() { return Accessors().annual.Get(); }
rtl::ComPtr<host::Injfgztz_nd_aryIntf> GetInjfgztz_nd_aryIntf() { return Accessors().adjustment.Get(); }
rtl::ComPtr<host::Injfgz_nd_axzIntf> GetInjfgz_nd_axzIntf() { return Accessors().annualByType.Get(); }
rtl::ComPtr<host::Injfgztz_nd_axzIntf> GetInjfgztz_nd_axzIntf() { return Accessors().adjustmentByType.Get(); }

}  // namespace common
