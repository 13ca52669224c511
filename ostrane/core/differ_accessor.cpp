/*
 * Asks for the regional-differences service on each option read and returns what it wrote into an
 * initially empty string.
 */
#include "ostrane/core/differ_accessor.h"

#include "common/released_service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::ISysDifferService> GetSysDifferIntf() {
  return common::AccessReleasedService<common::ISysDifferService>("创建差异化接口失败！");
}

std::string RegionalOption(const std::string& name) {
  std::string value;
  GetSysDifferIntf()->GetDifferValue(name, "", value);
  return value;
}

}  // namespace ostrane
