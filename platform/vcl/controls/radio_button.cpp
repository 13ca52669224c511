/*
 * Keeps the radio buttons of one parent exclusive and gives them a single tab stop. There is no
 * group object: GroupOf collects the buttons afresh from the parent, and the state lives in each
 * button's checked_ flag and TabStop. Clicks, arrow keys and code all meet in SetChecked, which
 * clears the siblings, places the tab stop and then fires Click.
 */
#include "vcl/controls/radio_button.h"

#include <algorithm>
#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/kernel/virtual_keys.h"

namespace vcl {

namespace {

// The radio buttons of parent, in tab order.
std::vector<TRadioButton*> GroupOf(const TWinControl* parent) {
  std::vector<TRadioButton*> group;
  if (!parent) return group;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    if (auto* radio = dynamic_cast<TRadioButton*>(parent->Controls(i))) group.push_back(radio);
  }
  // front() and the arrow keys count on tab order, which need not be the order of the parent's
  // list.
  std::sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  return group;
}

// Tab reaches a group at its checked button only, or at its first while none is checked.
void PlaceGroupTabStop(const TWinControl* parent) {
  const std::vector<TRadioButton*> group = GroupOf(parent);
  const bool anyChecked = std::any_of(group.begin(), group.end(), [](auto* radio) { return radio->Checked(); });
  // With no buttons the loop does not run, so front() is not called on an empty group.
  for (TRadioButton* radio : group) radio->SetTabStop(anyChecked ? radio->Checked() : radio == group.front());
}

}  // namespace

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(false);
}

const TComponentClass& TRadioButton::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TRadioButton>("TRadioButton", &TButtonControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TRadioButton>& TRadioButton::StaticProperties() {
  static const rtl::PropertyTable<TRadioButton> table = [] {
    using C = TRadioButton;
    rtl::PropertyTable<C> t("TRadioButton", TButtonControl::StaticProperties());
    t.AddBoolean("Checked", &C::Checked, &C::SetChecked)
        .AddEnum("Alignment", AlignmentNames(), &C::Alignment, &C::SetAlignment);
    return t;
  }();
  return table;
}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  // Set before the siblings are cleared, because each sibling's SetChecked(false) places the tab
  // stop again and must find this button checked.
  checked_ = value;
  Invalidate();
  if (value) UncheckSiblings();
  PlaceGroupTabStop(Parent());
  // Last, so that a click handler finds the siblings cleared and the tab stop in place.
  if (value) Click();
}

void TRadioButton::SetParent(TWinControl* parent) {
  TWinControl* old = Parent();
  TButtonControl::SetParent(parent);
  // The group left behind may have lost its tab stop with this button; a null parent gives an
  // empty group.
  PlaceGroupTabStop(old);
  PlaceGroupTabStop(Parent());
}

// After the layout's own TabStop and TabOrder values.
void TRadioButton::Loaded() {
  TButtonControl::Loaded();
  PlaceGroupTabStop(Parent());
}

void TRadioButton::UncheckSiblings() {
  for (TRadioButton* sibling : GroupOf(Parent())) {
    if (sibling != this) sibling->SetChecked(false);
  }
}

void TRadioButton::KeyDown(uint16_t& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  if (!forward && key != VK_UP && key != VK_LEFT) return;
  // An arrow key is used up even when no sibling can take the focus.
  key = 0;
  if (TRadioButton* next = SiblingAfter(forward)) {
    next->SetFocus();
    next->SetChecked(true);
  }
}

// As a button of the system's: the press focuses it, whether it is a tab stop or not.
void TRadioButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && CanFocus() && !Focused()) SetFocus();
  TButtonControl::MouseDown(button, shift, x, y);
}

TRadioButton* TRadioButton::SiblingAfter(bool forward) const {
  const std::vector<TRadioButton*> group = GroupOf(Parent());
  const auto count = static_cast<int>(group.size());
  const auto self = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
  for (int step = 1; step < count; ++step) {
    // Walks the group as a ring; adding count keeps the index from going negative. With 3 buttons,
    // one step back from index 0 is -1 % 3 = -1, plus 3 is 2, the last button.
    TRadioButton* candidate = group[static_cast<size_t>(((self + (forward ? step : -step)) % count + count) % count)];
    if (candidate->CanFocus()) return candidate;
  }
  return nullptr;
}

void TRadioButton::SetAlignment(TAlignment value) { ChangeField(*this, alignment_, value); }

void TRadioButton::PaintControl(TCanvas& canvas) {
  PaintMarked(canvas, alignment_, 12, [&](const TRect& circle) {
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Brush().SetColor(IsEnabled() ? clWindow : clBtnFace);
    canvas.Ellipse(circle);
    // The ring is drawn in either state, the dot over it only when checked.
    if (!checked_) return;
    TColor dot = IsEnabled() ? clWindowText : clGrayText;
    canvas.Pen().SetColor(dot);
    canvas.Brush().SetColor(dot);
    canvas.Ellipse(circle.Inflate(-3, -3));
  });
}

}  // namespace vcl
