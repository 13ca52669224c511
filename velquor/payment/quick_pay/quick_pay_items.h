#pragma once
// The undeclared items quick declare-and-pay offers: daily contributions ("01") of this month.
// Quick declare-and-pay is reached from the home page (menu code 01-01-01-00).

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

void LoadThisMonthItems(rtl::ComPtr<host::IRcsbMxItems>& items);

}  // namespace velquor
