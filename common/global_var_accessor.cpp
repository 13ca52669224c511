/*
 * Passes the global-value interface type and its failure text to the shared accessor template.
 */
#include "common/global_var_accessor.h"

#include "common/released_service_accessor.h"

namespace common {

rtl::ComPtr<IGlobalVar> GetIGlobalVar() { return AccessReleasedService<IGlobalVar>("创建平台组件接口失败！"); }

}  // namespace common
