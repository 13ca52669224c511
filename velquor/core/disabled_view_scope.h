#pragma once
// A view disabled for a while and enabled again on every way out of the scope.

#include "vcl/controls/control.h"

namespace velquor {

class DisabledViewScope {
public:
  explicit DisabledViewScope(vcl::TControl& view) : view_(view) { view_.SetEnabled(false); }
  ~DisabledViewScope() { view_.SetEnabled(true); }
  DisabledViewScope(const DisabledViewScope&) = delete;
  DisabledViewScope& operator=(const DisabledViewScope&) = delete;

private:
  vcl::TControl& view_;
};

}  // namespace velquor
