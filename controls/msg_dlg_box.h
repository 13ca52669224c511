#pragma once
// The message box routines. They create the box through MsgDlgClass, show it modally and return the code of
// the answer: the button's number (1 left, 2 centre, 3 right; kinds 0-2 always 1), and for Esc or the title
// close button 3 when the centre button shows, else 2. The tick box starts as `ticked` and its final state
// comes back in it whatever the answer.

#include <cstdint>
#include <string>

#include "vcl/kernel/component.h"

namespace controls {

class Tfrm_MsgDlg;

// Creates a box (or a variant of it) owned by owner.
using TMsgDlgClass = Tfrm_MsgDlg* (*)(vcl::TComponent* owner);
// Set by a variant's registration before any box is shown; empty means the plain box.
extern TMsgDlgClass MsgDlgClass;

// An empty title keeps the kind's title; a given one replaces the title label only, not the window caption.
int MsgDlgBoxTitled(const std::string& title, uint8_t kind, const std::string& message,
                    const std::string& checkCaption, bool& ticked);
int MsgDlgBox(uint8_t kind, const std::string& message, bool& ticked, const std::string& checkCaption);

}  // namespace controls
