#pragma once
// The refund management, an outside component reset at a company switch. Conventions in rcsb_mx_intf.h.

#include "rtl/interface.h"

namespace host {

struct _DwtfglServiceIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{84FB6575-E093-4C8C-A2F5-8CDCDC41D5D5}");

  virtual void ResetForCompany() = 0;
  // The home page's hook once a company was loaded.
  virtual void UnitLoaded() = 0;
};

}  // namespace host
