/*
 * Wraps an edit's event handlers so that the clipboard is emptied after the handler already set
 * has run.
 */
#include "controls/clear_clipboard.h"

#include "vcl/controls/win_control.h"
#include "win/clipboard.h"

namespace controls {

void ClearClipboard() {
  if (!win::OpenClipboard(0)) return;
  win::EmptyClipboard();
  win::CloseClipboard();
}

namespace {

template <class Event, class... Args>
void Chain(Event& event) {
  // The copy is taken before event is overwritten; a lambda that called event itself would call
  // itself without end.
  Event before = event;
  event = [before](Args... args) {
    if (before) before(args...);
    ClearClipboard();
  };
}

}  // namespace

void GuardAgainstPaste(vcl::TWinControl& edit) {
  Chain<vcl::TNotifyEvent, vcl::TObject*>(edit.OnEnter);
  Chain<vcl::TNotifyEvent, vcl::TObject*>(edit.OnExit);
  Chain<vcl::TKeyPressEvent, vcl::TObject*, char32_t&>(edit.OnKeyPress);
  Chain<vcl::TMouseEvent, vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int>(edit.OnMouseDown);
}

}  // namespace controls
