/*
 * Obtains the service through the shared released accessor, handing it the error text.
 */
#include "velquor/core/cfcbdj_service_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService() {
  return common::AccessReleasedService<host::ICfcbdjService>("创建平台组件接口ICfcbdjService失败！");
}

}  // namespace velquor
