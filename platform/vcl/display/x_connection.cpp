/*
 * Opens the connection to an X server, resolves the atoms used on it and answers questions about
 * its default screen. The constructor opens first, then installs the error handlers, then interns
 * the atoms, so a server that dies during interning is already handled by marking the object lost.
 * The destructor closes what the constructor opened.
 */
#include "vcl/display/x_connection.h"

#include "rtl/exception.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

XAtoms InternAtoms(Display* display) {
  // False asks the server to create a name it does not know yet, so an atom is returned even if no
  // other client has used it.
  auto intern = [display](const char* name) { return XInternAtom(display, name, False); };
  XAtoms atoms;
  atoms.wmProtocols = intern("WM_PROTOCOLS");
  atoms.wmDeleteWindow = intern("WM_DELETE_WINDOW");
  atoms.wmTransientFor = XA_WM_TRANSIENT_FOR;
  atoms.clipboard = intern("CLIPBOARD");
  atoms.utf8String = intern("UTF8_STRING");
  atoms.targets = intern("TARGETS");
  atoms.text = intern("TEXT");
  atoms.transfer = intern("M7_SELECTION");
  atoms.netWmName = intern("_NET_WM_NAME");
  atoms.netWmWindowType = intern("_NET_WM_WINDOW_TYPE");
  atoms.netWmWindowTypeDialog = intern("_NET_WM_WINDOW_TYPE_DIALOG");
  atoms.netWmWindowTypeNormal = intern("_NET_WM_WINDOW_TYPE_NORMAL");
  atoms.netWmState = intern("_NET_WM_STATE");
  atoms.netWmStateModal = intern("_NET_WM_STATE_MODAL");
  atoms.netWmStateMaximizedVert = intern("_NET_WM_STATE_MAXIMIZED_VERT");
  atoms.netWmStateMaximizedHorz = intern("_NET_WM_STATE_MAXIMIZED_HORZ");
  atoms.netWorkArea = intern("_NET_WORKAREA");
  atoms.netCurrentDesktop = intern("_NET_CURRENT_DESKTOP");
  return atoms;
}

// Xlib's own handler prints its "XIO: fatal IO error" line; the program says in its own words what ended.
int QuietIOError(Display*) { return 0; }

}  // namespace

// Xlib takes a plain function here, so it is static and gets the object back through the pointer
// registered in the constructor.
void XConnection::MarkLost(Display*, void* connection) { static_cast<XConnection*>(connection)->lost_ = true; }

XConnection::XConnection(const std::string& name) {
  display_ = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  // A throw here skips the destructor, so XCloseDisplay is not called with a null display.
  if (!display_) {
    std::string shown = name.empty() ? std::string("$DISPLAY") : name;
    throw rtl::Exception("Cannot open the X display " + shown);
  }
  // This handler is process-wide, unlike the exit handler below, which belongs to one display.
  XSetIOErrorHandler(&QuietIOError);
  // Returning from the exit handler leaves the program running with the connection marked broken.
  XSetIOErrorExitHandler(display_, &XConnection::MarkLost, this);
  atoms_ = InternAtoms(display_);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

int XConnection::Fd() const { return ConnectionNumber(display_); }
int XConnection::Screen() const { return DefaultScreen(display_); }
XId XConnection::Root() const { return RootWindow(display_, Screen()); }
int XConnection::ScreenWidth() const { return DisplayWidth(display_, Screen()); }
int XConnection::ScreenHeight() const { return DisplayHeight(display_, Screen()); }

}  // namespace vcl::display
