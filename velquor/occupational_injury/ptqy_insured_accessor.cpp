#include "velquor/occupational_injury/ptqy_insured_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

rtl::ComPtr<host::IPtqyInsuredRegistrations> GetIPtqyInsuredRegistrations() {
  static common::ServiceAccessor<host::IPtqyInsuredRegistrations> accessor{"创建平台组件接口失败！"};
  // Given back with the plug-in's other accessors when it unloads.
  [[maybe_unused]] static const bool released =
      (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

}  // namespace velquor
