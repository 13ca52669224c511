/*
 * Each accessor asks the shared AccessReleasedService template for one host interface and hands it
 * the message for a failed creation.
 */
#include "common/annual_wage_accessors.h"

#include "common/released_service_accessor.h"

namespace common {

// The message spells out the interface name, so it must change together with the template
// argument.
rtl::ComPtr<host::Injfgz_nd_aryIntf> GetInjfgz_nd_aryIntf() {
  return AccessReleasedService<host::Injfgz_nd_aryIntf>("创建Injfgz_nd_aryIntf接口失败！");
}
rtl::ComPtr<host::Injfgztz_nd_aryIntf> GetInjfgztz_nd_aryIntf() {
  return AccessReleasedService<host::Injfgztz_nd_aryIntf>("创建Injfgztz_nd_aryIntf接口失败！");
}
rtl::ComPtr<host::Injfgz_nd_axzIntf> GetInjfgz_nd_axzIntf() {
  return AccessReleasedService<host::Injfgz_nd_axzIntf>("创建Injfgz_nd_axzIntf接口失败！");
}
rtl::ComPtr<host::Injfgztz_nd_axzIntf> GetInjfgztz_nd_axzIntf() {
  return AccessReleasedService<host::Injfgztz_nd_axzIntf>("创建Injfgztz_nd_axzIntf接口失败！");
}

}  // namespace common
