#pragma once
// What the kit's borderless base forms do with their window: come to the front when activated and follow
// the pointer while their title is dragged.

#include "vcl/controls/form.h"
#include "win/types.h"

namespace controls {

// Restores a minimised window, brings it to the top and makes it the foreground window; answers whether
// it is the foreground window at the end. No system-wide setting (the foreground lock time-out) changes.
bool ForceForegroundWindow(win::HWND window);

// A press on the title: a form in its normal state lets the mouse go and moves with the pointer until
// the button is released (WM_SYSCOMMAND 61463, moving by the caption).
void DragFormByTitle(vcl::TCustomForm& form);

}  // namespace controls
