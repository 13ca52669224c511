#include "velquor/query/fee_info_query_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

common::ServiceAccessor<host::IFeeInfoQueryService>& Accessor() {
  static common::ServiceAccessor<host::IFeeInfoQueryService> accessor("创建平台组件接口失败！");
  // Given back with the plug-in's other accessors, so that no later host answers through a stale service.
  [[maybe_unused]] static const bool released = (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor;
}

}  // namespace

rtl::ComPtr<host::IFeeInfoQueryService> GetIFeeInfoQueryService() { return Accessor().Get(); }

void ReleaseFeeInfoQueryService() { Accessor().Clear(); }

}  // namespace velquor
