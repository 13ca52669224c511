#pragma once
// The list of actions of a view's pop-up control, filled from a pop-up menu made in the form designer, and
// the menu item a chosen entry stands for.

#include <vector>

#include "controls/pop_menu_control.h"

namespace vcl {
class TComponent;
class TPopupMenu;
}  // namespace vcl

namespace velquor {

// Entries the pop control owns; the list only points at them.
using TPopList = std::vector<controls::PPopRec>;

// One entry per item of the menu, in order, with its caption, name, visibility and enabled state: the
// control takes each over and the list gets its address. Answers the list's last index (-1 when empty).
int FillPopListFromMenu(TPopList& list, const vcl::TPopupMenu& menu, controls::TPopControl& popControl);

// Empties the list; the entries stay with the pop control, which frees them when its items are cleared
// or it goes.
void FreePopList(TPopList& list);

// Runs the click handler, when there is one, of the first menu item among the form's components whose
// name equals the entry's name exactly; nothing for a missing entry.
void ClickMenuItemByName(const vcl::TComponent& form, const controls::TPopRec* entry);

}  // namespace velquor
