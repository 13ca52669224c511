/*
 * Both accessors call one shared template and differ only in the interface type and the failure
 * text they pass to it.
 */
#include "velquor/wage/first_month/first_month_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::Injfgz_syfqe_aryIntf> GetInjfgz_syfqe_aryIntf() {
  return common::AccessReleasedService<host::Injfgz_syfqe_aryIntf>("创建Injfgz_syfqe_aryIntf接口失败！");
}
rtl::ComPtr<host::Injfgz_syfqe_axzIntf> GetInjfgz_syfqe_axzIntf() {
  return common::AccessReleasedService<host::Injfgz_syfqe_axzIntf>("创建Injfgz_syfqe_axzIntf接口失败！");
}

}  // namespace velquor
