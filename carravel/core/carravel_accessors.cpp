#include "carravel/core/carravel_accessors.h"

#include "common/service_accessor.h"

namespace carravel {

rtl::ComPtr<common::INetCommIntf> GetINetCommIntf() {
  static common::ServiceAccessor<common::INetCommIntf> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

}  // namespace carravel
