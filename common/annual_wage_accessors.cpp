#include "common/annual_wage_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct AnnualWageAccessors {
  ServiceAccessor<host::Injfgz_nd_aryIntf> annual{"创建Injfgz_nd_aryIntf接口失败！"};
  ServiceAccessor<host::Injfgztz_nd_aryIntf> adjustment{"创建Injfgztz_nd_aryIntf接口失败！"};

  AnnualWageAccessors() {
    OnReleaseServiceAccessors([this] {
      annual.Clear();
      adjustment.Clear();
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

}  // namespace common
