/*
 * Gives the edit an OnChange of its own, found by name before the inherited one and raised ahead
 * of it.
 */
#include "vcl/controls/quilon_edit_ex.h"

namespace vcl {

const TComponentClass& TQuilonEditEx::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TQuilonEditEx>("TQuilonEditEx", &TCustomEdit::StaticClass());
  return cls;
}

TEventSlot TQuilonEditEx::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange}});
  // std::monostate means the name is not in the list above.
  return std::holds_alternative<std::monostate>(slot) ? TCustomEdit::FindEvent(name) : slot;
}

void TQuilonEditEx::Change() {
  if (OnChange) OnChange(this);
  TCustomEdit::Change();
}

}  // namespace vcl
