#pragma once
// A query view at work for the life of a scope: the host's wait hint shown and the view disabled, both
// undone on every way out, an exception's included.

#include <string>

#include "common/wait_hint.h"

namespace vcl {
class TControl;
}

namespace velquor {

class BusyView {
public:
  BusyView(vcl::TControl& view, const std::string& hint);
  ~BusyView();
  BusyView(const BusyView&) = delete;
  BusyView& operator=(const BusyView&) = delete;

private:
  vcl::TControl& view_;
  common::TWaitHint hint_;
};

}  // namespace velquor
