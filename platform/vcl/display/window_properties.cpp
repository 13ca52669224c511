#include "vcl/display/window_properties.h"

#include "vcl/controls/form.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

void SetAtoms(const XConnection& connection, XId window, XId property, const Atom* atoms, int count) {
  XChangeProperty(connection.Get(), window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms), count);
}

bool Sizeable(const TCustomForm& form) {
  return form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
}

}  // namespace

void SetWindowTitle(const XConnection& connection, XId window, const std::string& title) {
  Display* display = connection.Get();
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  const int length = static_cast<int>(title.size());
  XChangeProperty(display, window, connection.Atoms().netWmName, connection.Atoms().utf8String, 8, PropModeReplace,
                  bytes, length);
  // Window managers of old read WM_NAME; ours is UTF-8 too, as the title's bytes are.
  XChangeProperty(display, window, XA_WM_NAME, connection.Atoms().utf8String, 8, PropModeReplace, bytes, length);
}

void SetWindowProtocols(const XConnection& connection, XId window, bool takesFocus) {
  Atom protocols[] = {connection.Atoms().wmDeleteWindow};
  XSetWMProtocols(connection.Get(), window, protocols, 1);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = takesFocus ? True : False;
  hints.initial_state = NormalState;
  XSetWMHints(connection.Get(), window, &hints);
  XClassHint classHint{const_cast<char*>("m7host"), const_cast<char*>("M7host")};
  XSetClassHint(connection.Get(), window, &classHint);
}

void SetWindowOwner(const XConnection& connection, XId window, XId owner, bool modal) {
  const XAtoms& atoms = connection.Atoms();
  if (owner) {
    XSetTransientForHint(connection.Get(), window, owner);
  } else {
    XDeleteProperty(connection.Get(), window, atoms.wmTransientFor);
  }
  Atom type = owner ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
  SetAtoms(connection, window, atoms.netWmWindowType, &type, 1);
  Atom state = atoms.netWmStateModal;
  SetAtoms(connection, window, atoms.netWmState, &state, modal ? 1 : 0);
}

void SetWindowDecorations(const XConnection& connection, XId window, const TCustomForm& form) {
  // Motif's hints, which window managers still read: flags (decorations given), functions, decorations.
  constexpr long kDecorationsGiven = 2;
  long hints[5] = {kDecorationsGiven, 0, form.BorderStyle() == bsNone ? 0 : 1, 0, 0};
  XId property = XInternAtom(connection.Get(), "_MOTIF_WM_HINTS", False);
  XChangeProperty(connection.Get(), window, property, property, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

void SetWindowSizeHints(const XConnection& connection, XId window, const TCustomForm& form) {
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = form.Left();
  hints.y = form.Top();
  hints.width = form.Width();
  hints.height = form.Height();
  if (!Sizeable(form)) {
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = form.Width();
    hints.min_height = hints.max_height = form.Height();
  }
  XSetWMNormalHints(connection.Get(), window, &hints);
}

}  // namespace vcl::display
