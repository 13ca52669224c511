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
    list.push_back(entry.get());
    popControl.AddItem(std::move(entry));
  }
  return static_cast<int>(list.size()) - 1;
}

void FreePopList(TPopList& list) {
  list.clear();
  list.shrink_to_fit();
}

void ClickMenuItemByName(const vcl::TComponent& form, const controls::TPopRec* entry) {
  if (!entry) return;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(form.Components(i));
    if (!item || item->Name() != entry->Name) continue;
    if (item->OnClick) item->OnClick(item);
    return;
  }
}

}  // namespace velquor
