/*
 * Gets the fee-information service through the shared accessor template, passing the text for a
 * failure.
 */
#include "velquor/core/fee_info_query_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IFeeInfoQueryService> GetIFeeInfoQueryService() {
  return common::AccessReleasedService<host::IFeeInfoQueryService>("创建平台组件接口失败！");
}

}  // namespace velquor
