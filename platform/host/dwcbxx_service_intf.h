#pragma once
// The unit insurance registrations, an outside component. Conventions in rcsb_mx_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IDwcbxxService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2AB2BCA0-7A14-48B8-8652-A6D069F6B8C3}");

  // One object per registration with "sbjbjgdm" and "dwsbbm"; condition null for all.
  virtual bool GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                             std::string& error) = 0;
};

}  // namespace host
