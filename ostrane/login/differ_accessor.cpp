/*
 * Reads regional options as text through one shared service accessor.
 */
#include "ostrane/login/differ_accessor.h"

#include "common/service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::ISysDifferService> GetSysDifferIntf() {
  // Static, so later calls reuse the accessor built by the first.
  static common::ServiceAccessor<common::ISysDifferService> accessor("创建差异化接口失败！");
  return accessor.Get();
}

std::string RegionalOption(const std::string& name) {
  std::string value;
  GetSysDifferIntf()->GetDifferValue(name, "", value);
  return value;
}

}  // namespace ostrane
