#pragma once
// A form or page disabled while a call runs, enabled again however the call ends.

#include "vcl/controls/control.h"

namespace ostrane {

class TControlDisabled {
public:
  explicit TControlDisabled(vcl::TControl& control) : control_(control) { control_.SetEnabled(false); }
  ~TControlDisabled() { control_.SetEnabled(true); }
  TControlDisabled(const TControlDisabled&) = delete;
  TControlDisabled& operator=(const TControlDisabled&) = delete;

private:
  vcl::TControl& control_;
};

}  // namespace ostrane
