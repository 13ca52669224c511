/*
 * Both functions share one accessor, built on first use, so the release clears the same cached
 * reference that the getter hands out.
 */
#include "velquor/query/cfcbdj_service_accessor.h"

#include "common/service_accessor.h"

namespace velquor {

namespace {

common::ServiceAccessor<host::ICfcbdjService>& Accessor() {
  static common::ServiceAccessor<host::ICfcbdjService> accessor("创建平台组件接口ICfcbdjService失败！");
  return accessor;
}

}  // namespace

rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService() { return Accessor().Get(); }

void ReleaseCfcbdjService() { Accessor().Clear(); }

}  // namespace velquor
