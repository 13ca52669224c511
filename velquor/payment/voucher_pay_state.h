#pragma once
// Whether a bank-side voucher still awaits its payment: unpaid ("jkzt" 0) or its payment failed (4).

#include <nlohmann/json.hpp>

#include "velquor/core/payment_json.h"

namespace velquor {

inline bool VoucherUnpaidOrFailed(const nlohmann::json& voucher) {
  const int32_t state = MemberInt(voucher, "jkzt", -1);
  return state == 0 || state == 4;
}

}  // namespace velquor
