#include "velquor/wage/new_insured_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

namespace {

constexpr char kPlatformComponentFailure[] = "创建平台组件接口失败！";

}  // namespace

rtl::ComPtr<host::IXcbygGzsbMgr> GetIXcbygGzsbMgr() {
  return common::AccessReleasedService<host::IXcbygGzsbMgr>(kPlatformComponentFailure);
}

rtl::ComPtr<host::IXjSyspzxxIntf> GetIXjSyspzxxIntf() {
  return common::AccessReleasedService<host::IXjSyspzxxIntf>(kPlatformComponentFailure);
}

rtl::ComPtr<host::ICompanyInstitution> GetICompanyInstitution() {
  return common::AccessReleasedService<host::ICompanyInstitution>(kPlatformComponentFailure);
}

}  // namespace velquor
