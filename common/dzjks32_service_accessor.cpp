/*
 * Delegates to the shared accessor template, supplying the interface type and the failure text.
 */
#include "common/dzjks32_service_accessor.h"

#include "common/released_service_accessor.h"

namespace common {

rtl::ComPtr<host::IDzjks32Service> GetIDzjks32Service() {
  return AccessReleasedService<host::IDzjks32Service>("创建平台组件接口失败！");
}

}  // namespace common
