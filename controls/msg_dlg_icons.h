#pragma once
// The message box's four 24x24 icons, drawn rather than stored: a coloured disc with a white sign.

#include "vcl/graphics/picture.h"

namespace controls {

enum class MsgDlgIcon { Info, Error, Warn, Confirm };

void DrawMsgDlgIcon(vcl::TPicture& picture, MsgDlgIcon icon);

}  // namespace controls
