#pragma once
// The setter of a property that only changes how a control looks: store the value and repaint when it
// differs from the old one.

#include <utility>

#include "vcl/controls/control.h"

namespace vcl {

// True when value changed the field.
template <class T, class V>
bool ChangeField(TControl& control, T& field, V&& value) {
  if (field == value) return false;
  field = std::forward<V>(value);
  control.Invalidate();
  return true;
}

}  // namespace vcl
