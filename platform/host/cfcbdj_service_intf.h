#pragma once
// The insured-registration checks, an outside component prepared at a company switch. Conventions in rcsb_mx_intf.h.

#include <string>

#include "rtl/interface.h"

namespace host {

struct ICfcbdjService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3ADE4295-90E7-49F2-B05A-1D80C4DAC5F5}");

  virtual bool Prepare(const std::string& djxh) = 0;
};

}  // namespace host
