#pragma once
// A read-only text shows no blinking caret: after the control's own handling of the focus message
// (CM_ENTER, the framework's focus gain) the caret it made is destroyed again.

namespace vcl {
class TWinControl;
}

namespace velquor {

void HideCaretOnFocus(vcl::TWinControl& control);

}  // namespace velquor
