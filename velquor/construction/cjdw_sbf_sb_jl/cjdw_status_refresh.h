#pragma once
// Refreshing the states of a construction unit's declaration records within a progress budget B: the
// records awaiting feedback (status 0 or 3) share B / 3, each its truncated part, and get their
// declaration or voiding feedback; the rest of the budget (all of it when none awaits feedback) is shared
// by the vouchers of declared records not yet paid, whose payment answers are stored.

#include <cstdint>

#include "host/cjdw_sbf_sb_intf.h"
#include "host/payment_mgr_intf.h"
#include "host/progress_view_intf.h"

namespace velquor {

void RefreshCjdwStatuses(host::ICjdwSbfSbIntf& component, host::IPaymentMgr& payments, int32_t budget,
                         host::IProgressView* progress);

}  // namespace velquor
