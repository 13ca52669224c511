/*
 * Looks for wage limits on the entry and asks the user only when the annual kind checks them and
 * the wage lies outside. An entry without the limits interface keeps its wage unasked.
 */
#include "velquor/wage/wage_limit_question.h"

#include "common/service_accessors.h"
#include "rtl/format.h"

namespace velquor {

bool KeepsWageWithinLimits(host::Injfgz_nd_axzIntf& annual, host::Injfgz_xzsxnyItem& entry) {
  rtl::ComPtr<host::IWageLimits> limits = rtl::ComPtr<host::Injfgz_xzsxnyItem>(&entry).As<host::IWageLimits>();
  if (!limits || !annual.ChecksWageLimits() || limits->Contains(entry.GetWage())) return true;
  return common::GetIUIService()->AskYesNo(
      rtl::Format("缴费工资不可低于 %f，不可超出 %f，请确认", {limits->GetLowerLimit(), limits->GetUpperLimit()}), 0);
}

}  // namespace velquor
