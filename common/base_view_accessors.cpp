#include "common/base_view_accessors.h"

#include "common/released_service_accessor.h"
#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

rtl::ComPtr<INetCommIntf> GetINetCommIntf() {
  static ServiceAccessor<INetCommIntf> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<ICzyService> GetICzyService() {
  static ServiceAccessor<ICzyService> accessor("创建CzyService接口失败！");
  return accessor.Get();
}

rtl::ComPtr<ICskzGzService> GetICskzGzService() {
  static ServiceAccessor<ICskzGzService> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<ICbjfxxglIntf> GetICbjfxxglIntf() {
  return AccessReleasedService<ICbjfxxglIntf>("创建Cbjfxxgl接口失败！");
}

rtl::ComPtr<ITzggService> GetITzggService() {
  return AccessReleasedService<ITzggService>("创建TzggService接口失败！");
}

}  // namespace common
