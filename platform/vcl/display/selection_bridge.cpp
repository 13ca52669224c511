/*
 * Carries text both ways between the platform's clipboard and the X selection CLIPBOARD. Outward,
 * ClaimIfChanged takes the ownership after a local change, and Handle answers requests with the
 * text the clipboard holds at that moment. Inward, Fetch asks the current owner, waits in
 * AwaitNotify and stores the reply through TakeTransferred. The clipboard's sequence number ties
 * the two together: recording it after a fetch keeps fetched text from being claimed as a local
 * copy.
 */
#include "vcl/display/selection_bridge.h"

#include <poll.h>

#include <chrono>
#include <string>

#include "vcl/display/xlib.h"
#include "win/clipboard.h"

namespace vcl::display {

namespace {

constexpr int kFetchWaitMs = 500;
// Counted in 4-byte units whatever the property's format: 4,194,304 x 4 = 16,777,216 bytes.
constexpr long kMaxTransferLongs = 1 << 22;  // 16 MB of text

}  // namespace

SelectionBridge::SelectionBridge(XConnection& connection, XId window)
    : connection_(connection), window_(window), seenSequence_(win::GetClipboardSequenceNumber()) {}

void SelectionBridge::ClaimIfChanged() {
  uint32_t sequence = win::GetClipboardSequenceNumber();
  if (sequence == seenSequence_) return;
  seenSequence_ = sequence;
  if (!win::IsClipboardFormatAvailable(win::CF_UNICODETEXT)) return;
  XSetSelectionOwner(connection_.Get(), connection_.Atoms().clipboard, window_, CurrentTime);
  // XSetSelectionOwner reports no outcome, so the server is asked who owns the selection now.
  owned_ = XGetSelectionOwner(connection_.Get(), connection_.Atoms().clipboard) == window_;
}

void SelectionBridge::Fetch() {
  Display* display = connection_.Get();
  const XAtoms& atoms = connection_.Atoms();
  Window owner = XGetSelectionOwner(display, atoms.clipboard);
  // Asking ourselves would wait out the whole limit: the request would stay queued, since
  // AwaitNotify takes only SelectionNotify.
  if (owner == None || owner == window_) return;
  // An earlier transfer's leftovers must not pass for this answer.
  XDeleteProperty(display, window_, atoms.transfer);
  XConvertSelection(display, atoms.clipboard, atoms.utf8String, atoms.transfer, window_, CurrentTime);
  XFlush(display);
  XEvent notify;
  if (AwaitNotify(notify) && notify.xselection.property != None) TakeTransferred();
}

bool SelectionBridge::AwaitNotify(XEvent& notify) {
  Display* display = connection_.Get();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFetchWaitMs);
  for (;;) {
    // Looked at before polling, because an event Xlib has already read no longer makes the socket
    // readable. Other kinds of event stay queued.
    if (XCheckTypedWindowEvent(display, window_, SelectionNotify, &notify)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{connection_.Fd(), POLLIN, 0};
    // Any traffic ends the poll early, so the loop works out the remainder again: an unrelated
    // event after 120 ms leaves 380.
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

void SelectionBridge::TakeTransferred() {
  Display* display = connection_.Get();
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  int got = XGetWindowProperty(display, window_, connection_.Atoms().transfer, 0, kMaxTransferLongs, True,
                               AnyPropertyType, &type, &format, &count, &after, &data);
  if (got == Success && data && format == 8 && type == connection_.Atoms().utf8String) {
    win::SetClipboardText(std::string(reinterpret_cast<char*>(data), count));
    seenSequence_ = win::GetClipboardSequenceNumber();
    owned_ = false;
  }
  if (data) XFree(data);
}

bool SelectionBridge::Handle(const XEvent& event) {
  if (event.type == SelectionRequest) {
    Answer(event);
    return true;
  }
  if (event.type == SelectionClear) {
    if (event.xselectionclear.selection == connection_.Atoms().clipboard) owned_ = false;
    return true;
  }
  return false;
}

void SelectionBridge::Answer(const XEvent& event) {
  Display* display = connection_.Get();
  const XAtoms& atoms = connection_.Atoms();
  const XSelectionRequestEvent& request = event.xselectionrequest;
  // An old client names no property: the target is the property.
  Atom property = request.property == None ? request.target : request.property;
  bool answered = owned_ && request.selection == atoms.clipboard;
  if (answered && request.target == atoms.targets) {
    // Xlib takes format 32 data as an array of longs, which is what Atom is, even where a long has
    // 8 bytes.
    Atom targets[] = {atoms.targets, atoms.utf8String, atoms.text};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(targets), 3);
  } else if (answered && (request.target == atoms.utf8String || request.target == atoms.text)) {
    std::string text = win::GetClipboardText();
    XChangeProperty(display, request.requestor, property, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  } else {
    answered = false;
  }
  XEvent notify{};
  notify.xselection.type = SelectionNotify;
  notify.xselection.requestor = request.requestor;
  notify.xselection.selection = request.selection;
  notify.xselection.target = request.target;
  // A refusal is sent too, with None, so that the requestor is not left waiting. The property is
  // written before this event, which tells the requestor to read it.
  notify.xselection.property = answered ? property : None;
  notify.xselection.time = request.time;
  XSendEvent(display, request.requestor, False, NoEventMask, &notify);
}

}  // namespace vcl::display
