#pragma once
// The host's progress display, for the managers that drive it themselves.

#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

inline rtl::ComPtr<host::IProgressView> HostProgressView() {
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  return progress;
}

}  // namespace velquor
