#pragma once
// The title a top-level form's window shows the window manager: its caption, unless the form answers
// CM_GETWINDOWTITLE with another (a frame that names the view in front, say).

#include <string>

#include "vcl/kernel/message.h"

namespace vcl {

class TCustomForm;

// LParam: the std::string to fill; a form that fills it sets Result non-zero.
constexpr win::UINT CM_GETWINDOWTITLE = CM_BASE + 0x100;

std::string WindowTitle(TCustomForm& form);

}  // namespace vcl
