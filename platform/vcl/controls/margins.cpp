/*
 * Stores four edge distances and reports changes through one callback, which fires after the new
 * values are in place and only when a value differs.
 */
#include "vcl/controls/margins.h"

namespace vcl {

const rtl::ClassRef& TMargins::StaticClass() {
  static const rtl::ClassRef cls("TMargins", &TPersistent::StaticClass());
  return cls;
}

const rtl::ClassRef& TPadding::StaticClass() {
  static const rtl::ClassRef cls("TPadding", &TMargins::StaticClass());
  return cls;
}

const rtl::PropertyTable<TMargins>& TMargins::StaticProperties() {
  static const rtl::PropertyTable<TMargins> table = [] {
    rtl::PropertyTable<TMargins> t("TMargins", TPersistent::StaticProperties());
    t.AddInteger("Left", &TMargins::Left, &TMargins::SetLeft)
        .AddInteger("Top", &TMargins::Top, &TMargins::SetTop)
        .AddInteger("Right", &TMargins::Right, &TMargins::SetRight)
        .AddInteger("Bottom", &TMargins::Bottom, &TMargins::SetBottom);
    return t;
  }();
  return table;
}

void TMargins::Change(int& field, int value) {
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

// Setting all four edges together raises OnChange once, where separate setters could raise it up
// to four times with half-updated values.
void TMargins::SetBounds(int left, int top, int right, int bottom) {
  if (left == left_ && top == top_ && right == right_ && bottom == bottom_) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  if (OnChange) OnChange();
}

void TMargins::Assign(const TPersistent& source) {
  // The cast also accepts a TPadding, so margins and padding can be assigned to each other. Only
  // the distances are copied; OnChange stays with its owner.
  if (auto* other = dynamic_cast<const TMargins*>(&source)) {
    SetBounds(other->left_, other->top_, other->right_, other->bottom_);
  } else {
    TPersistent::Assign(source);
  }
}

}  // namespace vcl
