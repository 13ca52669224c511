/*
 * Builds two service accessors on first use and hands their interfaces out through two free
 * functions. One function-local static holds both, and its constructor registers the callback that
 * clears them on release.
 */
#include "velquor/wage/first_month_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct FirstMonthAccessors {
  common::ServiceAccessor<host::Injfgz_syfqe_aryIntf> byPerson{"创建Injfgz_syfqe_aryIntf接口失败！"};
  common::ServiceAccessor<host::Injfgz_syfqe_axzIntf> byType{"创建Injfgz_syfqe_axzIntf接口失败！"};

  FirstMonthAccessors() {
    // Registered once, because the holder is constructed once; the captured this stays the same
    // since the static never moves.
    common::OnReleaseServiceAccessors([this] {
      byPerson.Clear();
      byType.Clear();
    });
  }
};

FirstMonthAccessors& Accessors() {
  static FirstMonthAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<host::Injfgz_syfqe_aryIntf> GetInjfgz_syfqe_aryIntf() { return Accessors().byPerson.Get(); }
rtl::ComPtr<host::Injfgz_syfqe_axzIntf> GetInjfgz_syfqe_axzIntf() { return Accessors().byType.Get(); }

}  // namespace velquor
