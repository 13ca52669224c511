/*
 * Turns mouse and Space input into single user actions and lays out a caption beside a square
 * mark. Two flags remember a press by mouse and by key separately; a release counts only if its
 * own flag is set, and then calls the virtual UserClick. For painting, MarkRect places the mark,
 * PaintCaptionBeside gives the caption the remaining width, and PaintCaptionFocus measures the
 * text again to fit the focus mark.
 */
#include "vcl/controls/button_control.h"

#include <algorithm>


#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/focus_rect.h"
#include "win/messages.h"

namespace vcl {

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetControlStyle(ControlStyle().Exclude(csClickEvents));
}

const TComponentClass& TButtonControl::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TButtonControl>("TButtonControl", &TWinControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TButtonControl>& TButtonControl::StaticProperties() {
  static const rtl::PropertyTable<TButtonControl> table = [] {
    rtl::PropertyTable<TButtonControl> t("TButtonControl", TWinControl::StaticProperties());
    t.AddBoolean("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap);
    return t;
  }();
  return table;
}

void TButtonControl::SetWordWrap(bool value) { ChangeField(*this, wordWrap_, value); }

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && IsEnabled()) {
    mousePressed_ = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // This is worked out before the flag is cleared below. A release outside the control ends the
  // press without a click.
  bool click = button == mbLeft && mousePressed_ && ClientRect().Contains({x, y});
  if (button == mbLeft && mousePressed_) {
    mousePressed_ = false;
    Invalidate();
  }
  // The press has already ended here, so code run by the click sees the button as released.
  if (click) UserClick();
  TWinControl::MouseUp(button, shift, x, y);
}

void TButtonControl::KeyDown(uint16_t& key, TShiftState shift) {
  // The inherited call comes first because key is passed by reference: a handler that changes it
  // keeps Space from pressing the button.
  TWinControl::KeyDown(key, shift);
  // Holding Space repeats the key-down message, and the flag lets only the first one through.
  if (key == win::VK_SPACE && !spacePressed_) {
    spacePressed_ = true;
    Invalidate();
  }
}

void TButtonControl::KeyUp(uint16_t& key, TShiftState shift) {
  TWinControl::KeyUp(key, shift);
  // Without the flag, a Space pressed in another control and released here would click.
  if (key == win::VK_SPACE && spacePressed_) {
    spacePressed_ = false;
    Invalidate();
    UserClick();
  }
}

TRect TButtonControl::MarkRect(TAlignment alignment, int markSize) const {
  int top = (Height() - markSize) / 2;
  // With a width of 97, a height of 17 and a mark of 13, top is 2 and left is 83 for
  // taLeftJustify, otherwise 1.
  int left = alignment == taLeftJustify ? Width() - markSize - 1 : 1;
  return Bounds(left, top, markSize, markSize);
}

void TButtonControl::PaintCaptionBeside(TCanvas& canvas, TAlignment alignment, const TRect& mark) {
  constexpr int kGap = 4;
  TRect text = alignment == taLeftJustify ? TRect{0, 0, mark.Left - kGap, Height()}
                                          : TRect{mark.Right + kGap, 0, Width(), Height()};
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : clGrayText);
  // A caption left of the mark is aligned right, so that its end stays next to the mark.
  unsigned flags = alignment == taLeftJustify ? DT_RIGHT : DT_LEFT;
  flags |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  DrawText(canvas, Caption(), text, flags);
  if (Focused() && !Caption().empty()) PaintCaptionFocus(canvas, text, flags);
}

// The focus mark around the caption as drawn, a pixel clear of it.
void TButtonControl::PaintCaptionFocus(TCanvas& canvas, const TRect& text, unsigned flags) {
  TRect drawn = text;
  // DT_CALCRECT only measures: it draws nothing and resizes the copy, leaving text intact for the
  // comparison below.
  DrawText(canvas, Caption(), drawn, flags | DT_CALCRECT);
  // A caption wider than its space would otherwise push the mark beyond the text area.
  const int width = std::min(drawn.Width(), text.Width());
  const int left = flags & DT_RIGHT ? text.Right - width : text.Left;
  const int top = wordWrap_ ? text.Top : text.Top + (text.Height() - drawn.Height()) / 2;
  // A caption 40 wide starting at 18 is framed from 17 to 59; the intersection keeps the mark
  // inside the control.
  DrawFocusRect(canvas, IntersectRect({left - 1, top, left + width + 1, top + drawn.Height()}, ClientRect()));
}

}  // namespace vcl
