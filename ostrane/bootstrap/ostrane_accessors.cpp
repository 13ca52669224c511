#include "ostrane/bootstrap/ostrane_accessors.h"

#include "common/service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::INetCommIntf> GetINetCommIntf() {
  static common::ServiceAccessor<common::INetCommIntf> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ICzyService> GetICzyService() {
  static common::ServiceAccessor<common::ICzyService> accessor("创建CzyService接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ICskzGzService> GetICskzGzService() {
  static common::ServiceAccessor<common::ICskzGzService> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ICbjfxxglIntf> GetICbjfxxglIntf() {
  static common::ServiceAccessor<common::ICbjfxxglIntf> accessor("创建Cbjfxxgl接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ITzggService> GetITzggService() {
  static common::ServiceAccessor<common::ITzggService> accessor("创建TzggService接口失败！");
  return accessor.Get();
}

}  // namespace ostrane
