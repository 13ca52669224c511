#include "velquor/employee/ryxx_service_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

common::ServiceAccessor<common::IRyxxServiceIntf>& Accessor() {
  static common::ServiceAccessor<common::IRyxxServiceIntf> accessor("创建平台组件接口IRyxxServiceIntf失败！");
  return accessor;
}

}  // namespace

// Given back with the plug-in's other accessors as the host ends the services: at exit the services'
// library that made it is gone.
rtl::ComPtr<common::IRyxxServiceIntf> GetIRyxxServiceIntf() {
  [[maybe_unused]] static const bool released = (common::OnReleaseServiceAccessors(&ReleaseRyxxServiceIntf), true);
  return Accessor().Get();
}

void ReleaseRyxxServiceIntf() { Accessor().Clear(); }

}  // namespace velquor
