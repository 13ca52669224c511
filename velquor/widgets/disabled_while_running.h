#pragma once
// A control (a button, or the whole form) disabled while a call runs and given back its former state on
// every way out, so that a second click cannot start the call twice.

#include "vcl/controls/control.h"

namespace velquor {

class DisabledWhileRunning {
public:
  explicit DisabledWhileRunning(vcl::TControl& control) : control_(control), enabled_(control.Enabled()) {
    control_.SetEnabled(false);
  }
  ~DisabledWhileRunning() { control_.SetEnabled(enabled_); }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
  vcl::TControl& control_;
  bool enabled_;
};

}  // namespace velquor
