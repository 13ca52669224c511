#include "common/global_var_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct GlobalVarAccessor {
  ServiceAccessor<IGlobalVar> globals{"创建IGlobalVar接口失败！"};

  GlobalVarAccessor() {
    OnReleaseServiceAccessors([this] { globals.Clear(); });
  }
};

GlobalVarAccessor& Accessor() {
  static GlobalVarAccessor accessor;
  return accessor;
}

}  // namespace

rtl::ComPtr<IGlobalVar> GetIGlobalVar() { return Accessor().globals.Get(); }

}  // namespace common
