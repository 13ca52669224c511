#pragma once
// The payment manager's last error text, as the views show it.

#include <string>

#include "common/service_accessors.h"

namespace velquor {

inline std::string PaymentMgrLastError() {
  std::string text;
  common::GetIPaymentMgr()->GetErrorText(text);
  return text;
}

}  // namespace velquor
