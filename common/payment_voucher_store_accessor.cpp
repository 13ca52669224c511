#include "common/payment_voucher_store_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct VoucherStoreAccessor {
  ServiceAccessor<host::IPaymentVoucherStore> store{"创建平台组件接口失败！"};

  VoucherStoreAccessor() {
    OnReleaseServiceAccessors([this] { store.Clear(); });
  }
};

}  // namespace

rtl::ComPtr<host::IPaymentVoucherStore> GetIPaymentVoucherStore() {
  static VoucherStoreAccessor accessor;
  return accessor.store.Get();
}

}  // namespace common
