#pragma once
// Properties that name another component of the same owner (a label's FocusControl, a control's
// PopupMenu): written as the component's name, read back by finding it among the owner's components.

#include <string>
#include <string_view>

#include "rtl/property_table.h"
#include "vcl/kernel/component.h"

namespace vcl {

inline std::string ReferenceName(const TComponent* referenced) {
  return referenced ? referenced->Name() : std::string();
}

// The T named name among holder's owner's components; null for an empty name. rtl::EPropertyError
// (saying what was looked for) when there is no such T.
template <class T>
T* FindReference(const TComponent& holder, std::string_view name, std::string_view what) {
  if (name.empty()) return nullptr;
  TComponent* owner = holder.Owner();
  auto* found = owner ? dynamic_cast<T*>(owner->FindComponent(name)) : nullptr;
  if (!found) throw rtl::EPropertyError("No " + std::string(what) + " named " + std::string(name));
  return found;
}

}  // namespace vcl
