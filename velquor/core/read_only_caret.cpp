#include "velquor/core/read_only_caret.h"

#include "vcl/controls/win_control.h"
#include "win/caret.h"
#include "vcl/kernel/message.h"

namespace velquor {

void HideCaretOnFocus(vcl::TWinControl& control) {
  vcl::TControl::TWndMethod own = control.WindowProc();
  control.SetWindowProc([own, &control](vcl::TMessage& message) {
    // With its window made first, the control's own handling makes the caret at once.
    if (message.Msg == vcl::CM_ENTER) control.Handle();
    own(message);
    if (message.Msg == vcl::CM_ENTER) win::DestroyCaret();
  });
}

}  // namespace velquor
