#pragma once
// The list of actions of a view's pop-up control, filled from a pop-up menu made in the form designer, and
// the menu item a chosen entry stands for.

#include <functional>
#include <vector>

#include "controls/pop_menu_control.h"

namespace vcl {
class TComponent;
class TObject;
class TPopupMenu;
class TWinControl;
}  // namespace vcl

namespace velquor {

// Entries the pop control owns; the list only points at them.
using TPopList = std::vector<controls::PPopRec>;

// One entry per item of the menu, in order, with its caption, name, visibility and enabled state: the
// control takes each over and the list gets its address. Answers the list's last index (-1 when empty).
int FillPopListFromMenu(TPopList& list, const vcl::TPopupMenu& menu, controls::TPopControl& popControl);

struct TPopMenuEntry {
  const char* name;
  const char* caption;
  std::function<void(vcl::TObject*)> click;
};

// A pop-up menu of the entries, owned by the form, and a pop control of that name and caption under the
// parent whose choices click the form's menu items; the list takes the control's entries.
controls::TPopControl* CreateMenuPopControl(vcl::TComponent& form, vcl::TWinControl* parent, const char* name,
                                            const char* caption, const std::vector<TPopMenuEntry>& entries,
                                            vcl::TPopupMenu*& menu, TPopList& list);

// Empties the list; the entries stay with the pop control, which frees them when its items are cleared
// or it goes.
void FreePopList(TPopList& list);

// Runs the click handler, when there is one, of the first menu item among the form's components whose
// name equals the entry's name exactly; nothing for a missing entry.
void ClickMenuItemByName(const vcl::TComponent& form, const controls::TPopRec* entry);

}  // namespace velquor
