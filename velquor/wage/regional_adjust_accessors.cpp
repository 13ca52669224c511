/*
 * Each getter asks the shared accessor for one host interface and hands over the text for a failed
 * lookup; the last two pass the same text, so the message alone does not tell them apart.
 */
#include "velquor/wage/regional_adjust_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IJfgztz_Nd_3300_ServiceIntf> GetIJfgztz_Nd_3300_ServiceIntf() {
  return common::AccessReleasedService<host::IJfgztz_Nd_3300_ServiceIntf>("创建Jfgztz_Nd_3300_Service接口失败！");
}

rtl::ComPtr<host::IXjSyspzxxIntf> GetIXjSyspzxxIntf() {
  return common::AccessReleasedService<host::IXjSyspzxxIntf>("创建平台组件接口失败！");
}

rtl::ComPtr<host::ICompanyInstitution> GetICompanyInstitution() {
  return common::AccessReleasedService<host::ICompanyInstitution>("创建平台组件接口失败！");
}

}  // namespace velquor
