/*
 * Hands out the company service through an accessor built on the first call and reused afterwards.
 */
#include "ostrane/bootstrap/ostrane_accessors.h"

#include "common/service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::IKjywrService> GetIKjywrService() {
  static common::ServiceAccessor<common::IKjywrService> accessor("创建企业服务接口失败！");
  return accessor.Get();
}

}  // namespace ostrane
