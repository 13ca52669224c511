#pragma once
// The local payment store, an outside component the portal refreshes. Conventions in rcsb_mx_intf.h.

#include <string>

#include "rtl/interface.h"

namespace host {

struct IPaymentDAO : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2FD61146-9AB7-44B6-84FE-95C9AE27331F}");

  virtual void GetErrorText(std::string& text) = 0;
  virtual bool RefreshLocal() = 0;
};

}  // namespace host
