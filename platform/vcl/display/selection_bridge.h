#pragma once
// The platform's clipboard and the desktop's CLIPBOARD selection as one: text copied here is offered to
// other programs (as UTF8_STRING or TEXT, as they ask), and text another program copied is brought here
// before a paste key reaches a control and whenever a window of ours gains the focus.

#include <cstdint>

#include "vcl/display/x_connection.h"

union _XEvent;

namespace vcl::display {

class SelectionBridge {
public:
  // window: ours, unmapped, that owns the selection and receives the answers to our requests.
  SelectionBridge(XConnection& connection, XId window);

  // The platform's clipboard holds new text: we own the selection now.
  void ClaimIfChanged();
  // Brings the text of the selection's owner (another program) to the platform's clipboard, waiting up
  // to half a second for the owner's answer; nothing changes when there is none.
  void Fetch();
  // Another program asks for our text, or took the selection over. True when the event was one of these.
  bool Handle(const _XEvent& event);

private:
  void Answer(const _XEvent& request);
  bool AwaitNotify(_XEvent& notify);
  void TakeTransferred();

  XConnection& connection_;
  XId window_;
  uint32_t seenSequence_;
  bool owned_ = false;
};

}  // namespace vcl::display
