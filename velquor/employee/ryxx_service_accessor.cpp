#include "velquor/employee/ryxx_service_accessor.h"

#include "common/service_accessor.h"

namespace velquor {

namespace {

common::ServiceAccessor<common::IRyxxServiceIntf>& Accessor() {
  static common::ServiceAccessor<common::IRyxxServiceIntf> accessor("创建平台组件接口IRyxxServiceIntf失败！");
  return accessor;
}

}  // namespace

rtl::ComPtr<common::IRyxxServiceIntf> GetIRyxxServiceIntf() { return Accessor().Get(); }

void ReleaseRyxxServiceIntf() { Accessor().Clear(); }

}  // namespace velquor
