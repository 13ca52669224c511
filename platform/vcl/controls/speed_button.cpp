/*
 * Keeps a button's pressed, down and hover state and repaints when they change. Buttons with the
 * same parent and the same nonzero group index act as a group in which pushing one down raises the
 * rest. No group object exists: members are found by walking the parent's controls. A mouse press
 * sets pressed_, and the release decides whether to toggle down_ and fire the click.
 */
#include "vcl/controls/speed_button.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/win_control.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 23, 22);
  SetControlStyle({csCaptureMouse, csDoubleClicks});
  SetParentColor(false);
  SetColor(clBtnFace);
}

const TComponentClass& TSpeedButton::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TSpeedButton>("TSpeedButton", &TGraphicControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TSpeedButton>& TSpeedButton::StaticProperties() {
  static const rtl::PropertyTable<TSpeedButton> table = [] {
    using C = TSpeedButton;
    rtl::PropertyTable<C> t("TSpeedButton", TControl::StaticProperties());
    t.AddBoolean("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
        .AddInteger("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .AddBoolean("Down", &C::Down, &C::SetDown)
        .AddBoolean("Flat", &C::Flat, &C::SetFlat)
        .AddBoolean("Transparent", &C::Transparent, &C::SetTransparent)
        .AddInteger("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
        .AddEnum("Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, &C::Layout, &C::SetLayout)
        .AddInteger("Margin", &C::Margin, &C::SetMargin)
        .AddInteger("Spacing", &C::Spacing, &C::SetSpacing);
    return t;
  }();
  return table;
}

// Runs action on the other members of this button's group. Without a parent, or with group index
// 0, there is no group and nothing runs.
template <class Action>
void TSpeedButton::ForGroup(Action action) {
  TWinControl* parent = Parent();
  if (!parent || groupIndex_ == 0) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
    if (other && other != this && other->groupIndex_ == groupIndex_) action(*other);
  }
}

void TSpeedButton::RaiseOthersOfGroup() {
  ForGroup([](TSpeedButton& other) {
    if (!other.down_) return;
    // The field is set directly because SetDown would refuse to raise a button whose group does
    // not allow all up.
    other.down_ = false;
    other.Invalidate();
  });
}

void TSpeedButton::SetGroupIndex(int index) {
  if (index == groupIndex_) return;
  groupIndex_ = index;
  // A button outside any group cannot stay down. One that joins a new group while down raises that
  // group's other buttons instead.
  if (down_ && index == 0) down_ = false;
  if (down_) RaiseOthersOfGroup();
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  if (groupIndex_ == 0) value = false;
  // Without AllowAllUp, a down button cannot be raised from here; it rises when another member
  // goes down or when it leaves its group.
  if (value == down_ || (down_ && !allowAllUp_)) return;
  down_ = value;
  if (value) RaiseOthersOfGroup();
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool value) {
  allowAllUp_ = value;
  // The whole group shares this setting. Writing the field directly keeps the other buttons from
  // passing it on in turn.
  ForGroup([value](TSpeedButton& other) { other.allowAllUp_ = value; });
}

void TSpeedButton::SetFlat(bool value) { ChangeField(*this, flat_, value); }

void TSpeedButton::SetTransparent(bool value) { ChangeField(*this, transparent_, value); }

void TSpeedButton::SetGlyph(const Surface& glyph) {
  glyph_ = glyph;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
  // A glyph image holds one to four pictures, so counts outside that range are brought to the
  // nearest end.
  count = std::clamp(count, 1, 4);
  if (count == numGlyphs_) return;
  numGlyphs_ = count;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) { ChangeField(*this, layout_, layout); }

void TSpeedButton::SetMargin(int margin) {
  if (margin == margin_) return;
  margin_ = std::max(-1, margin);
  Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) { ChangeField(*this, spacing_, spacing); }

TButtonState TSpeedButton::State() const {
  // The order sets the precedence: disabled hides down, and down hides a press in progress.
  if (!IsEnabled()) return bsDisabled;
  if (down_) return bsExclusive;
  return pressed_ ? bsDown : bsUp;
}

void TSpeedButton::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
    // The hover flag is kept up to date for a button that is not flat too, so it is right if Flat
    // is turned on under the mouse.
    mouseInControl_ = message.Msg == CM_MOUSEENTER;
    if (flat_) Invalidate();
  }
  TGraphicControl::WndProc(message);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsEnabled()) {
    pressed_ = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && pressed_) {
    pressed_ = false;
    // The mouse is captured during a press, so the release may come from outside the button, and
    // that cancels the click.
    bool click = ClientRect().Contains({x, y});
    if (click && groupIndex_ != 0) SetDown(!down_);
    Invalidate();
    // Click comes after the toggle, so its handler sees the new Down value. It also fires when
    // SetDown refused to raise the button.
    if (click) Click();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

}  // namespace vcl
