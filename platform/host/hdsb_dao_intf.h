#pragma once
// The local declaration store, an outside component the portal refreshes. Conventions in rcsb_mx_intf.h.

#include <string>

#include "rtl/interface.h"

namespace host {

struct IHdsbDAO : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8BC36D6D-BE1F-42AB-9C48-C0495F394756}");

  virtual void GetErrorText(std::string& text) = 0;
  virtual bool RefreshLocal() = 0;
};

}  // namespace host
