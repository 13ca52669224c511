#pragma once
// Makes the top-level windows a child process shows transient for an owner window, so that the window
// manager keeps them above it and places them over it: zenity's file selection ignores its --attach.
// Watches the screen's new windows on a connection of its own; a window is the child's by its
// _NET_WM_PID, read when it is created or when the child sets it later.
// Without a window manager nobody else would place or focus them: a window of the child's that the root
// keeps as its own is centred on the owner before it shows and given the keyboard focus when it does (the
// child's newest window still shown, once another closes). A focus that comes to the owner while the child
// shows a window (a press on the disabled owner) goes on to that window, with or without a window manager.

#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"

namespace vcl::display {

// The top-left corner of a window of size centred on owner, moved into area as far as it fits (its top-left
// corner kept inside when it is larger).
TPoint CentredOver(const TRect& owner, const TSize& size, const TRect& area);

class TransientChildWindows {
public:
  // Watches from now on, so that no window of a child started next is missed. rtl::Exception when the
  // display cannot be opened.
  TransientChildWindows(const std::string& displayName, XId owner);
  // The process whose windows are made transient.
  void Follow(pid_t child) { child_ = child; }
  // Readable when events wait.
  int Fd() const { return connection_.Fd(); }
  // Handles the events waiting.
  void ReadEvents();

private:
  void Consider(XId window);
  bool IsChilds(XId window) const;
  // The child's window, at its size now, goes over the owner until the root has shown it.
  void Place(XId window, const TRect& bounds);
  void Mapped(XId window);
  // The focus to the child's newest window on the screen, raised; none when it shows none.
  void FocusChild();

  XConnection connection_;
  pid_t child_ = -1;
  XId owner_;
  XId pidAtom_;
  std::vector<XId> made_;  // the windows made transient already, in the order they came
  std::set<XId> unmanaged_;  // those the root shows as its own: mapped with no window manager
};

}  // namespace vcl::display
