#pragma once
// The message of the tax-document service's last failure, "" when it keeps none.

#include <string>

#include "common/intf/items_intf.h"
#include "rtl/com_ptr.h"
#include "velquor/core/home_services.h"

namespace velquor {

inline std::string TaxDocServiceError() {
  rtl::ComPtr<common::IErrorInfo> error;
  GetITaxDocService()->GetErrorInfo(error);
  return error ? error->GetMessage() : std::string();
}

}  // namespace velquor
