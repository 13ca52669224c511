/*
 * Fetches the voucher store through the shared accessor template, supplying the failure text.
 */
#include "common/payment_voucher_store_accessor.h"

#include "common/released_service_accessor.h"

namespace common {

rtl::ComPtr<host::IPaymentVoucherStore> GetIPaymentVoucherStore() {
  return AccessReleasedService<host::IPaymentVoucherStore>("创建平台组件接口失败！");
}

}  // namespace common
