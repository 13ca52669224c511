/*
 * Holds the four size limits and applies them to a proposed width or height. The setters share
 * Change, which reports real changes through OnChange.
 */
#include "vcl/controls/size_constraints.h"

namespace vcl {

const rtl::ClassRef& TSizeConstraints::StaticClass() {
  static const rtl::ClassRef cls("TSizeConstraints", &TPersistent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TSizeConstraints>& TSizeConstraints::StaticProperties() {
  static const rtl::PropertyTable<TSizeConstraints> table = [] {
    using C = TSizeConstraints;
    rtl::PropertyTable<C> t("TSizeConstraints", TPersistent::StaticProperties());
    t.AddInteger("MaxHeight", &C::MaxHeight, &C::SetMaxHeight)
        .AddInteger("MaxWidth", &C::MaxWidth, &C::SetMaxWidth)
        .AddInteger("MinHeight", &C::MinHeight, &C::SetMinHeight)
        .AddInteger("MinWidth", &C::MinWidth, &C::SetMinWidth);
    return t;
  }();
  return table;
}

// The minimum is applied last and so wins a conflict: 100 with a minimum of 80 and a maximum of 60
// becomes 60, then 80.
int TSizeConstraints::Constrain(int value, int min, int max) {
  if (max > 0 && value > max) value = max;
  if (min > 0 && value < min) value = min;
  return value;
}

// A negative limit is stored as 0, which lifts it. The comparison comes after that, so setting -5
// over 0 does not notify.
void TSizeConstraints::Change(int& field, int value) {
  if (value < 0) value = 0;
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

}  // namespace vcl
