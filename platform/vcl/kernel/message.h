#pragma once
// Messages as controls receive them (Perform, their window's procedure), and the framework's own
// control messages (CM_*), with the original's numbers.

#include "win/types.h"

namespace vcl {

struct TMessage {
  win::UINT Msg = 0;
  win::WPARAM WParam = 0;
  win::LPARAM LParam = 0;
  win::LRESULT Result = 0;
};

constexpr win::UINT CM_BASE = 0xB000;
constexpr win::UINT CM_ACTIVATE = CM_BASE + 0;
constexpr win::UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr win::UINT CM_DIALOGKEY = CM_BASE + 5;  // WParam: key; a handler that uses it sets Result non-zero
constexpr win::UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr win::UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr win::UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr win::UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr win::UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr win::UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr win::UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr win::UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr win::UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr win::UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr win::UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr win::UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr win::UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr win::UINT CM_ENTER = CM_BASE + 26;
constexpr win::UINT CM_EXIT = CM_BASE + 27;
constexpr win::UINT CM_RELEASE = CM_BASE + 33;
constexpr win::UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr win::UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr win::UINT CM_TABSTOPCHANGED = CM_BASE + 40;
// To a parent: WParam the child control, LParam 1 once it was inserted, 0 before it is removed.
constexpr win::UINT CM_CONTROLCHANGE = CM_BASE + 36;
constexpr win::UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr win::UINT CM_CHILDKEY = CM_BASE + 46;
// To a dock site: WParam the TDragDockObject of the arriving control, LParam a TPoint* drop position.
constexpr win::UINT CM_DOCKCLIENT = CM_BASE + 62;
// To a dock site: WParam the new host (or null), LParam the control that leaves.
constexpr win::UINT CM_UNDOCKCLIENT = CM_BASE + 63;
// Whether the control may serve as a tool bar's host: Result 1 when it may.
constexpr win::UINT CM_ISTOOLCONTROL = CM_BASE + 72;

// Mouse-message WParam flags.
constexpr win::WPARAM MK_LBUTTON = 0x0001;
constexpr win::WPARAM MK_RBUTTON = 0x0002;
constexpr win::WPARAM MK_SHIFT = 0x0004;
constexpr win::WPARAM MK_CONTROL = 0x0008;
constexpr win::WPARAM MK_MBUTTON = 0x0010;
constexpr win::WPARAM MK_ALT = 0x1000;  // not a system flag: this layer's way to carry Alt with the mouse

}  // namespace vcl
