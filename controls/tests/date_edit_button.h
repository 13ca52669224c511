#pragma once
// Test helper: a person's click on the middle of a date edit's button.

#include "controls/date_edit.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"

namespace controls {

inline void ClickDateEditButton(TjwXPCustomDateEdit& edit) {
  vcl::TCustomForm& form = *edit.ParentForm();
  const vcl::TRect& b = edit.ButtonRect();
  const vcl::TPoint p = form.ScreenToClient(edit.ClientToScreen({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}));
  vcl::InputDispatcher().Click(form, p.X, p.Y);
}

}  // namespace controls
