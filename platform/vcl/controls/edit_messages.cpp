// TCustomEdit: the edit-control and clipboard messages, for code that drives a text box by messages.
#include "vcl/controls/edit_messages.h"

#include <cstdint>
#include <utility>

#include "vcl/controls/edit.h"
#include "win/messages.h"

namespace vcl {

bool TCustomEdit::HandleEditMessage(TMessage& message) {
  // True means the message was answered and ends its handling; false passes it on to the inherited
  // handler.
  switch (message.Msg) {
    case win::WM_COPY: CopyToClipboard(); return true;
    case win::WM_CUT: CutToClipboard(); return true;
    case win::WM_PASTE: PasteFromClipboard(); return true;
    case win::WM_CLEAR: ClearSelection(); return true;
    case win::WM_UNDO:
    case EM_UNDO:
      // Read before Undo runs, since undoing can change the answer.
      message.Result = CanUndo() ? 1 : 0;
      Undo();
      return true;
    case EM_CANUNDO: message.Result = CanUndo() ? 1 : 0; return true;
    case EM_GETMODIFY: message.Result = modified_ ? 1 : 0; return true;
    case EM_SETMODIFY: modified_ = message.WParam != 0; return true;
    case EM_SETREADONLY:
      SetReadOnly(message.WParam != 0);
      message.Result = 1;
      return true;
    // A value that turns negative as an int is raised to 0 by SetMaxLength, which means no limit.
    case EM_LIMITTEXT: SetMaxLength(static_cast<int>(message.WParam)); return true;
    case EM_REPLACESEL:
      if (message.LParam) SetSelText(reinterpret_cast<const char*>(message.LParam));
      return true;
    case EM_SETSEL: {
      // Cutting to 32 bits first makes -1 arrive as -1 whether the sender widened it with ones or
      // with zeros.
      auto start = static_cast<int>(static_cast<win::DWORD>(message.WParam));
      auto end = static_cast<int>(static_cast<win::DWORD>(message.LParam));
      if (start < 0) {
        SetSelStart(SelStart());
        return true;
      }
      if (end < 0) end = INT32_MAX;
      // Start 7 and end 3 select the four characters from 3. Both are non-negative here, so the
      // subtraction below cannot overflow.
      if (end < start) std::swap(start, end);
      SetSelStart(start);
      SetSelLength(end - start);
      return true;
    }
    case EM_GETSEL: {
      auto start = static_cast<win::DWORD>(SelStart()), end = static_cast<win::DWORD>(SelStart() + SelLength());
      if (message.WParam) *reinterpret_cast<win::DWORD*>(message.WParam) = start;
      if (message.LParam) *reinterpret_cast<win::DWORD*>(message.LParam) = end;
      // The result has only 16 bits for each end, 3 and 8 giving 0x00080003; the pointers receive
      // the full values.
      message.Result = static_cast<win::LRESULT>(win::MAKELPARAM(static_cast<win::WORD>(start), static_cast<win::WORD>(end)));
      return true;
    }
    default: return false;
  }
}

}  // namespace vcl
