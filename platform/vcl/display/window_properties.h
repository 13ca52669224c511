#pragma once
// What a form's window tells the window manager: its title, its protocols (the close button is the
// form's close), its kind (a dialog lies over the window it belongs to and, while modal, keeps the input
// from it) and the sizes it allows (a form without a sizeable border keeps its size).

#include <string>

#include "vcl/display/x_connection.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

void SetWindowTitle(const XConnection& connection, XId window, const std::string& title);
// takesFocus false: the window manager never gives the window the input focus.
void SetWindowProtocols(const XConnection& connection, XId window, bool takesFocus);
// owner 0: the window belongs to none.
void SetWindowOwner(const XConnection& connection, XId window, XId owner);
// A modal window keeps the input from its owner; a maximised one fills the work area, with its frame.
void SetWindowStates(const XConnection& connection, XId window, bool modal, bool maximised);
// A form without a border (it draws its own caption, or none) gets no frame from the window manager.
void SetWindowDecorations(const XConnection& connection, XId window, const TCustomForm& form);
// Whether a person may size the form's window (a sizeable border).
bool Sizeable(const TCustomForm& form);
void SetWindowSizeHints(const XConnection& connection, XId window, TCustomForm& form);

}  // namespace vcl::display
