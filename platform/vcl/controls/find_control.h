#pragma once
// The control behind a window handle, as the original's FindControl gives it: for a window that a
// TWinControl of this process made (its own or a plug-in's), that control; null for any other window or a
// stale handle. The host uses it to paint and free the views it has embedded by handle.

#include "win/types.h"

namespace vcl {

class TWinControl;

TWinControl* FindControl(win::HWND handle);

}  // namespace vcl
