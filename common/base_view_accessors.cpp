/*
 * Each function asks AccessReleasedService for one interface and differs only in the interface
 * type and the failure text passed along. Two of them share the same text, so that text alone
 * doesn't tell which service failed.
 */
#include "common/base_view_accessors.h"

#include "common/released_service_accessor.h"
#include "common/service_accessors.h"

namespace common {

rtl::ComPtr<INetCommIntf> GetINetCommIntf() {
  return AccessReleasedService<INetCommIntf>("创建平台组件接口失败！");
}

rtl::ComPtr<ICzyService> GetICzyService() {
  return AccessReleasedService<ICzyService>("创建CzyService接口失败！");
}

rtl::ComPtr<ICskzGzService> GetICskzGzService() {
  return AccessReleasedService<ICskzGzService>("创建平台组件接口失败！");
}

rtl::ComPtr<ICbjfxxglIntf> GetICbjfxxglIntf() {
  return AccessReleasedService<ICbjfxxglIntf>("创建Cbjfxxgl接口失败！");
}

rtl::ComPtr<ITzggService> GetITzggService() {
  return AccessReleasedService<ITzggService>("创建TzggService接口失败！");
}

}  // namespace common
