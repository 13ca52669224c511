/*
 * Wraps a control's window procedure to remove the caret on entry.
 */
#include "velquor/declaration/read_only_caret.h"

#include "vcl/controls/win_control.h"
#include "win/caret.h"
#include "vcl/kernel/message.h"

namespace velquor {

void HideCaretOnFocus(vcl::TWinControl& control) {
  vcl::TControl::TWndMethod own = control.WindowProc();
  control.SetWindowProc([own](vcl::TMessage& message) {
    // The control's own handling runs first, so a caret it creates on entry is destroyed
    // afterwards.
    own(message);
    if (message.Msg == vcl::CM_ENTER) win::DestroyCaret();
  });
}

}  // namespace velquor
