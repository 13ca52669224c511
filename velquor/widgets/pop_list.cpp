/*
 * Mirrors a popup menu in a pop control and sends a choice there back to the menu item's own
 * handler. The link between the two is the item's name, looked up among the form's components, so
 * names must match and the items must belong to that form.
 */
#include "velquor/widgets/pop_list.h"

#include <memory>

#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"

namespace velquor {

int FillPopListFromMenu(TPopList& list, const vcl::TPopupMenu& menu, controls::TPopControl& popControl) {
  const vcl::TMenuItem& items = menu.Items();
  for (int i = 0; i < items.Count(); ++i) {
    const vcl::TMenuItem& item = *items.Items(i);
    auto entry = std::make_unique<controls::TPopRec>();
    entry->Caption = item.Caption();
    entry->Name = item.Name();
    entry->Visible = item.Visible();
    entry->Enabled = item.Enabled();
    // Stored before the move, which leaves entry empty. The pop control takes the record over; the
    // list merely points at it.
    list.push_back(entry.get());
    popControl.AddItem(std::move(entry));
  }
  // The index of the list's last entry: 2 after three entries, -1 for an empty list. Entries from
  // before the call count too.
  return static_cast<int>(list.size()) - 1;
}

void FreePopList(TPopList& list) {
  // Drops the pointers without deleting the records, which the list does not own.
  list.clear();
  list.shrink_to_fit();
}

void ClickMenuItemByName(const vcl::TComponent& form, const controls::TPopRec* entry) {
  if (!entry) return;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(form.Components(i));
    if (!item || item->Name() != entry->Name) continue;
    if (item->OnClick) item->OnClick(item);
    // The first item of that name ends the search, with or without a handler.
    return;
  }
}

controls::TPopControl* CreateMenuPopControl(vcl::TComponent& form, vcl::TWinControl* parent, const char* name,
                                            const char* caption, const std::vector<TPopMenuEntry>& entries,
                                            vcl::TPopupMenu*& menu, TPopList& list) {
  menu = vcl::Create<vcl::TPopupMenu>(&form);
  for (const auto& entry : entries) {
    // Owned by the form, which is what lets ClickMenuItemByName find the item later.
    auto* item = vcl::Create<vcl::TMenuItem>(&form);
    item->SetName(entry.name);
    item->SetCaption(entry.caption);
    item->OnClick = entry.click;
    menu->Items().Add(item);
  }
  auto* pop = vcl::Create<controls::TPopControl>(&form);
  pop->SetName(name);
  pop->SetParent(parent);
  pop->SetText(caption);
  // The items must be in the menu by now, as their captions and states are copied at this point;
  // later menu changes do not reach the pop control.
  FillPopListFromMenu(list, *menu, *pop);
  pop->OnPopSelect = [&form](vcl::TObject*, const controls::TPopRec* entry) { ClickMenuItemByName(form, entry); };
  return pop;
}

}  // namespace velquor
