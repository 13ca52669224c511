#pragma once
// Accessor of the payment manager's voucher store.

#include "host/payment_voucher_store_intf.h"
#include "rtl/com_ptr.h"

namespace common {

rtl::ComPtr<host::IPaymentVoucherStore> GetIPaymentVoucherStore();

}  // namespace common
