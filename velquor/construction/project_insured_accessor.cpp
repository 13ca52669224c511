#include "velquor/construction/project_insured_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

rtl::ComPtr<host::IProjectInsuredRegistrations> GetIProjectInsuredRegistrations() {
  static common::ServiceAccessor<host::IProjectInsuredRegistrations> accessor{"创建平台组件接口失败！"};
  // Given back with the plug-in's other accessors when it unloads.
  [[maybe_unused]] static const bool released =
      (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

}  // namespace velquor
