/*
 * Obtains the wage manager through the shared accessor, giving it the failure text.
 */
#include "velquor/wage/new_insured_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IXcbygGzsbMgr> GetIXcbygGzsbMgr() {
  return common::AccessReleasedService<host::IXcbygGzsbMgr>("创建平台组件接口失败！");
}

}  // namespace velquor
