#pragma once
// The unit-total-wage manager, an outside component: whether the unit must declare its total wage
// (asked after every accepted wage submission). Its list and submission operations join with the
// unit-total-wage views. Conventions in rcsb_mx_intf.h.

#include "host/host_error_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IDwgzzeManager : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{87A053D6-E404-4EF3-AC3B-7E5E99E07D24}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual bool NeedDeclare() = 0;
};

}  // namespace host
