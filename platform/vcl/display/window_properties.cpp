#include "vcl/display/window_properties.h"

#include <algorithm>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

void SetAtoms(const XConnection& connection, XId window, XId property, const Atom* atoms, int count) {
  XChangeProperty(connection.Get(), window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms), count);
}

// X's largest window side.
constexpr int kUnlimited = 32767;

}  // namespace

bool Sizeable(const TCustomForm& form) {
  return form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
}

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

void SetWindowOwner(const XConnection& connection, XId window, XId owner) {
  const XAtoms& atoms = connection.Atoms();
  if (owner) {
    XSetTransientForHint(connection.Get(), window, owner);
  } else {
    XDeleteProperty(connection.Get(), window, atoms.wmTransientFor);
  }
  Atom type = owner ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
  SetAtoms(connection, window, atoms.netWmWindowType, &type, 1);
}

void SetWindowStates(const XConnection& connection, XId window, bool modal, bool maximised) {
  const XAtoms& atoms = connection.Atoms();
  std::vector<Atom> states;
  if (modal) states.push_back(atoms.netWmStateModal);
  if (maximised) states.insert(states.end(), {atoms.netWmStateMaximizedVert, atoms.netWmStateMaximizedHorz});
  SetAtoms(connection, window, atoms.netWmState, states.data(), static_cast<int>(states.size()));
}

void SetWindowDecorations(const XConnection& connection, XId window, const TCustomForm& form) {
  // Motif's hints, which window managers still read: flags (decorations given), functions, decorations.
  constexpr long kDecorationsGiven = 2;
  long hints[5] = {kDecorationsGiven, 0, form.BorderStyle() == bsNone ? 0 : 1, 0, 0};
  XId property = XInternAtom(connection.Get(), "_MOTIF_WM_HINTS", False);
  XChangeProperty(connection.Get(), window, property, property, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

// A form without a sizeable border keeps the size the program gives it; a sizeable one may be sized within
// its constraints. Sent again at each size the program gives, so that a window manager lets the window grow
// (a wizard's next step) instead of keeping the first size.
void SetWindowSizeHints(const XConnection& connection, XId window, TCustomForm& form) {
  XSizeHints hints{};
  hints.flags = USPosition | USSize | PMinSize;
  hints.x = form.Left();
  hints.y = form.Top();
  hints.width = form.Width();
  hints.height = form.Height();
  const TSizeConstraints& limits = form.Constraints();
  if (!Sizeable(form)) {
    hints.flags |= PMaxSize;
    hints.min_width = hints.max_width = std::max(1, form.Width());
    hints.min_height = hints.max_height = std::max(1, form.Height());
  } else {
    hints.min_width = std::max(1, limits.MinWidth());
    hints.min_height = std::max(1, limits.MinHeight());
    if (limits.MaxWidth() > 0 || limits.MaxHeight() > 0) {
      hints.flags |= PMaxSize;
      hints.max_width = limits.MaxWidth() > 0 ? std::max(limits.MaxWidth(), hints.min_width) : kUnlimited;
      hints.max_height = limits.MaxHeight() > 0 ? std::max(limits.MaxHeight(), hints.min_height) : kUnlimited;
    }
  }
  XSetWMNormalHints(connection.Get(), window, &hints);
}

}  // namespace vcl::display
