#include "common/dzjks32_service_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct Dzjks32Accessor {
  ServiceAccessor<host::IDzjks32Service> service{"创建平台组件接口失败！"};

  Dzjks32Accessor() {
    OnReleaseServiceAccessors([this] { service.Clear(); });
  }
};

}  // namespace

rtl::ComPtr<host::IDzjks32Service> GetIDzjks32Service() {
  static Dzjks32Accessor accessor;
  return accessor.service.Get();
}

}  // namespace common
