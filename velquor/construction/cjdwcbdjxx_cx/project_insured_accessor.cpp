/*
 * Obtains the insured-registration service through the shared accessor, supplying the error text
 * for a failed creation.
 */
#include "velquor/construction/cjdwcbdjxx_cx/project_insured_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IProjectInsuredRegistrations> GetIProjectInsuredRegistrations() {
  return common::AccessReleasedService<host::IProjectInsuredRegistrations>("创建平台组件接口失败！");
}

}  // namespace velquor
