/*
 * Turns a plain menu description into a named drop-down control on the given panel, and passes a
 * pick on to the caller as the entry's name.
 */
#include "velquor/wage/wage_pop_menu.h"

#include <memory>

#include "controls/pop_menu_control.h"
#include "rtl/strings.h"

namespace velquor {

controls::TPopControl* MakeWagePopMenu(vcl::TComponent* owner, vcl::TWinControl* parent, const WagePopMenu& menu,
                                       std::function<void(const std::string& entry)> picked) {
  auto* pop = vcl::Create<controls::TPopControl>(owner);
  pop->SetName(menu.name);
  pop->SetParent(parent);
  pop->SetBounds(0, 12, 90, 32);
  pop->SetText(menu.caption);
  for (const auto& [entryName, entryCaption] : menu.entries) {
    auto entry = std::make_unique<controls::TPopRec>();
    entry->Name = entryName;
    entry->Caption = entryCaption;
    pop->AddItem(std::move(entry));
  }
  // The handler owns the moved callback, which therefore outlives this call; a null entry is
  // ignored, and a name such as "Single" arrives as "single".
  pop->OnPopSelect = [picked = std::move(picked)](vcl::TObject*, const controls::TPopRec* entry) {
    if (entry) picked(rtl::LowerCase(entry->Name));
  };
  return pop;
}

}  // namespace velquor
