/*
 * Fetches the insured registrations interface through the shared released-service accessor,
 * passing the failure message along.
 */
#include "velquor/occupational_injury/ptqy_insured_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IPtqyInsuredRegistrations> GetIPtqyInsuredRegistrations() {
  return common::AccessReleasedService<host::IPtqyInsuredRegistrations>("创建平台组件接口失败！");
}

}  // namespace velquor
