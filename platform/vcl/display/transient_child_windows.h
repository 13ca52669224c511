#pragma once
// Makes the top-level windows a child process shows transient for an owner window, so that the window
// manager keeps them above it and places them over it: zenity's file selection ignores its --attach.
// Watches the screen's new windows on a connection of its own; a window is the child's by its
// _NET_WM_PID, read when it is created or when the child sets it later.

#include <sys/types.h>

#include <set>
#include <string>

#include "vcl/display/x_connection.h"

namespace vcl::display {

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

  XConnection connection_;
  pid_t child_ = -1;
  XId owner_;
  XId pidAtom_;
  std::set<XId> made_;  // the windows made transient already
};

}  // namespace vcl::display
