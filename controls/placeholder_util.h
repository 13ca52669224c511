#pragma once
// A grey prompt in an empty text box: called from a box's enter and exit handlers, the switch empties a box
// that shows its placeholder and puts the placeholder back into a box left empty. Boxes whose component
// name contains "Password" show typed text as bullets of the symbol font and the placeholder in the normal
// font.

#include <string>

#include "controls/nuv_edit.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace controls {

// Nothing for a null edit or an empty placeholder. The edit's change event does not see the switch. The Nuv
// edit also takes the placeholder as its InputHintText, which draws it grey.
void SwitchPlaceholder(TNuvEdit* edit, const std::string& placeholder);
void SwitchPlaceholderEx(vcl::TQuilonEditEx* edit, const std::string& placeholder);

// "Wingdings" with the symbol character set and "l" (a round bullet there) as password character, unless
// the font is already "Wingdings".
void UsePasswordFont(TNuvEdit& edit);
void UsePasswordFontEx(vcl::TQuilonEditEx& edit);
// The house font with the GB2312 character set and no password character, unless the font is already it.
void UseNormalFont(TNuvEdit& edit);
void UseNormalFontEx(vcl::TQuilonEditEx& edit);

}  // namespace controls
