#pragma once
// The annual by-type kinds' question about a wage outside its insurance type's limits.

#include "host/njfgz_annual_intf.h"

namespace velquor {

// True when the entry's wage may stay: the kind checks no limits, the wage lies within the entry's
// limits, or the user confirms it.
bool KeepsWageWithinLimits(host::Injfgz_nd_axzIntf& annual, host::Injfgz_xzsxnyItem& entry);

}  // namespace velquor
