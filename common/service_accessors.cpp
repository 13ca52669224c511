#include "common/service_accessors.h"

#include "common/service_accessor.h"

namespace common {

rtl::ComPtr<IClassRepositoryService> GetIClassRepositoryService() {
  static ServiceAccessor<IClassRepositoryService> accessor("创建ClassRepositoryService接口失败！");
  return accessor.Get();
}

}  // namespace common
