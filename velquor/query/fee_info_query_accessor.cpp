#include "velquor/query/fee_info_query_accessor.h"

#include "common/service_accessor.h"

namespace velquor {

namespace {

common::ServiceAccessor<host::IFeeInfoQueryService>& Accessor() {
  static common::ServiceAccessor<host::IFeeInfoQueryService> accessor("创建平台组件接口失败！");
  return accessor;
}

}  // namespace

rtl::ComPtr<host::IFeeInfoQueryService> GetIFeeInfoQueryService() { return Accessor().Get(); }

void ReleaseFeeInfoQueryService() { Accessor().Clear(); }

}  // namespace velquor
