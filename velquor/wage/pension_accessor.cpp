/*
 * Gets the pension service through the shared accessor, supplying the message for a failure.
 */
#include "velquor/wage/pension_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IjxyltxjIntf> GetIjxyltxjIntf() {
  return common::AccessReleasedService<host::IjxyltxjIntf>("创建IjxyltxjIntf接口失败！");
}

}  // namespace velquor
