#include "velquor/wage/retiree_wage_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct RetireeWageAccessor {
  common::ServiceAccessor<host::IhntxzggzIntf> service{"创建IhntxzggzIntf接口失败！"};

  RetireeWageAccessor() {
    common::OnReleaseServiceAccessors([this] { service.Clear(); });
  }
};

RetireeWageAccessor& TheRetireeWageAccessor() {
  static RetireeWageAccessor accessor;
  return accessor;
}

}  // namespace

rtl::ComPtr<host::IhntxzggzIntf> GetIhntxzggzIntf() { return TheRetireeWageAccessor().service.Get(); }

}  // namespace velquor
