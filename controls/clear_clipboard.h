#pragma once
// Password and unit-number fields empty the clipboard on entering, leaving, key and mouse presses, so that
// text copied elsewhere cannot be pasted into them.

namespace vcl {
class TWinControl;
}

namespace controls {

void ClearClipboard();
// Hooks the edit's enter, exit, key-press and mouse-down events to ClearClipboard, keeping any handler
// that its layout set (run first).
void GuardAgainstPaste(vcl::TWinControl& edit);

}  // namespace controls
