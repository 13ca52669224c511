/*
 * Delegates to the shared accessor template, fixing just the interface type and the failure text.
 */
#include "velquor/wage/txzggz/retiree_wage_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IhntxzggzIntf> GetIhntxzggzIntf() {
  return common::AccessReleasedService<host::IhntxzggzIntf>("创建IhntxzggzIntf接口失败！");
}

}  // namespace velquor
