// TCustomComboBox: the combo-box messages, for code that drives a box by messages (widening its list).
#include "vcl/controls/combo_box_messages.h"

#include "vcl/controls/combo_box.h"

namespace vcl {

// Returns true once a message is answered and its Result is set; false makes DefaultHandler pass
// it on to TWinControl.
bool TCustomComboBox::HandleComboMessage(TMessage& message) {
  switch (message.Msg) {
    case CB_GETCOUNT: message.Result = Items().Count(); return true;
    case CB_GETCURSEL: message.Result = ItemIndex(); return true;
    case CB_SETCURSEL:
      // The cast turns a WParam of -1 back into the int -1, meaning no item.
      SetItemIndex(static_cast<int>(message.WParam));
      // Result is read back after the call, so the sender learns the index in force.
      message.Result = ItemIndex();
      return true;
    case CB_SHOWDROPDOWN:
      SetDroppedDown(message.WParam != 0);
      message.Result = 1;
      return true;
    case CB_GETDROPPEDSTATE: message.Result = droppedDown_ ? 1 : 0; return true;
    case CB_GETDROPPEDWIDTH: message.Result = DroppedWidth(); return true;
    case CB_SETDROPPEDWIDTH:
      SetDroppedWidth(static_cast<int>(message.WParam));
      message.Result = DroppedWidth();
      return true;
    default: return false;
  }
}

}  // namespace vcl
