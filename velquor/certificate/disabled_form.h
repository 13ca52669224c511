#pragma once
// A form disabled for the length of a step and enabled again on every way out, exceptions included.

#include "vcl/controls/control.h"

namespace velquor {

class DisabledForm {
public:
  explicit DisabledForm(vcl::TControl& form) : form_(form) { form_.SetEnabled(false); }
  ~DisabledForm() { form_.SetEnabled(true); }
  DisabledForm(const DisabledForm&) = delete;
  DisabledForm& operator=(const DisabledForm&) = delete;

private:
  vcl::TControl& form_;
};

}  // namespace velquor
