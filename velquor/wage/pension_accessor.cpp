#include "velquor/wage/pension_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct PensionAccessor {
  common::ServiceAccessor<host::IjxyltxjIntf> service{"创建IjxyltxjIntf接口失败！"};

  PensionAccessor() {
    common::OnReleaseServiceAccessors([this] { service.Clear(); });
  }
};

PensionAccessor& Accessor() {
  static PensionAccessor accessor;
  return accessor;
}

}  // namespace

rtl::ComPtr<host::IjxyltxjIntf> GetIjxyltxjIntf() { return Accessor().service.Get(); }

}  // namespace velquor
