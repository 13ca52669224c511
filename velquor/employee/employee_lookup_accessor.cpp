#include "velquor/employee/employee_lookup_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// Given back with the plug-in's other accessors when it unloads.
common::ServiceAccessor<host::IEmployeeLookupService>& Accessor() {
  static common::ServiceAccessor<host::IEmployeeLookupService> accessor("创建接口失败！");
  [[maybe_unused]] static const bool released =
      (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor;
}

}  // namespace

rtl::ComPtr<host::IEmployeeLookupService> GetIEmployeeLookupService() { return Accessor().Get(); }
void ReleaseEmployeeLookupService() { Accessor().Clear(); }

}  // namespace velquor
