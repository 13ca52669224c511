#include "velquor/employee/ryxx_service_accessor.h"

#include "common/service_accessor.h"
#include "common/service_procedures.h"

namespace velquor {

namespace {

common::ServiceAccessor<common::IRyxxServiceIntf>& Accessor() {
  static common::ServiceAccessor<common::IRyxxServiceIntf> accessor("创建平台组件接口IRyxxServiceIntf失败！");
  return accessor;
}

}  // namespace

// Given back as the host ends the services: at exit the services' library that made it is gone.
rtl::ComPtr<common::IRyxxServiceIntf> GetIRyxxServiceIntf() {
  common::AddServiceFinalProc(&ReleaseRyxxServiceIntf);
  return Accessor().Get();
}

void ReleaseRyxxServiceIntf() { Accessor().Clear(); }

}  // namespace velquor
