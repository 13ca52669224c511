/*
 * Obtains the company service through the shared accessor, with its own failure text.
 */
#include "ostrane/core/ostrane_accessors.h"

#include "common/released_service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::IKjywrService> GetIKjywrService() {
  return common::AccessReleasedService<common::IKjywrService>("创建企业服务接口失败！");
}

}  // namespace ostrane
