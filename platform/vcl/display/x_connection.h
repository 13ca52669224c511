#pragma once
// A connection to an X server and the atoms the display back end speaks; closed with the object. A broken
// connection (the server ended or killed) does not end the program, which is what Xlib does by default: it
// is marked lost, the back end makes no request on it any more (only the connection's own memory is freed,
// by the calls that free it) and ends the session in order.

#include <string>

struct _XDisplay;

namespace vcl::display {

using XId = unsigned long;  // an X window, atom, cursor or keysym

struct XAtoms {
  XId wmProtocols = 0;
  XId wmDeleteWindow = 0;
  XId wmTransientFor = 0;
  XId clipboard = 0;
  XId utf8String = 0;
  XId targets = 0;
  XId text = 0;
  XId transfer = 0;  // the property our selection requests are answered into
  XId netWmName = 0;
  XId netWmWindowType = 0;
  XId netWmWindowTypeDialog = 0;
  XId netWmWindowTypeNormal = 0;
  XId netWmState = 0;
  XId netWmStateModal = 0;
  XId netWmStateMaximizedVert = 0;
  XId netWmStateMaximizedHorz = 0;
  XId netWorkArea = 0;
  XId netCurrentDesktop = 0;
};

class XConnection {
public:
  // An empty name is the one $DISPLAY gives. rtl::Exception naming the display when it cannot be opened.
  explicit XConnection(const std::string& name);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  _XDisplay* Get() const { return display_; }
  int Fd() const;
  int Screen() const;
  XId Root() const;
  int ScreenWidth() const;
  int ScreenHeight() const;
  const XAtoms& Atoms() const { return atoms_; }
  // The server is gone: nothing sent reaches it any more.
  bool Lost() const { return lost_; }

private:
  static void MarkLost(_XDisplay* display, void* connection);

  _XDisplay* display_ = nullptr;
  XAtoms atoms_;
  bool lost_ = false;
};

}  // namespace vcl::display
