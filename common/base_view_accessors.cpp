#include "common/base_view_accessors.h"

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
  static ServiceAccessor<ICbjfxxglIntf> accessor("创建Cbjfxxgl接口失败！");
  // Released with the other accessors, while the plug-in that made the service is still there.
  [[maybe_unused]] static const bool released = (OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

rtl::ComPtr<ITzggService> GetITzggService() {
  static ServiceAccessor<ITzggService> accessor("创建TzggService接口失败！");
  // Released with the other accessors: a service registered anew is then the one asked.
  [[maybe_unused]] static const bool released = (OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

}  // namespace common
