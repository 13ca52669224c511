/*
 * Paints a check box from two pictures or, failing those, from a table of colours indexed by
 * ColorSlot. The constructor's defaults and the property names follow the order of that enum, so a
 * new slot needs its entry at the same place in each. WndProc records whether the pointer is over
 * the control, and the setters and picture handlers request a repaint. PaintControl then reads the
 * checked, enabled, focus and hover states afresh.
 */
#include "vcl/controls/quillon_check_box.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/layout/color_property.h"
#include "vcl/graphics/graphic.h"

namespace vcl {

namespace {

constexpr int kBoxSize = 13;

// Entry i names colors_[i]; swapping two names would make each property set the other's colour.
const char* const kCheckColorNames[TQuillonCheckBox::kColorSlots] = {
    "DisabledColor",      "MouseInBorderColor", "MouseInInnerColor",  "MouseOutBorderColor", "MouseOutInnerColor",
    "FocusBorderColor",   "FocusInnerColor",    "UnFocusBorderColor", "UnFocusInnerColor",   "HookColor"};

}  // namespace

TQuillonCheckBox::TQuillonCheckBox(TComponent* owner)
    : TCustomCheckBox(owner),
      glyph_(Create<TPicture>()),
      checkedGlyph_(Create<TPicture>()),
      colors_{clGray, clGreen, clWhite, clNavy, clWhite, clNavy, clWhite, clNavy, clWhite, clNavy} {
  // Editing a picture in place bypasses the control's setters, so the picture itself has to report
  // the change. Capturing this works because the control owns both pictures.
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
  checkedGlyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TQuillonCheckBox::~TQuillonCheckBox() = default;

const TComponentClass& TQuillonCheckBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TQuillonCheckBox>("TQuillonCheckBox", &TCustomCheckBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TQuillonCheckBox>& TQuillonCheckBox::StaticProperties() {
  static const rtl::PropertyTable<TQuillonCheckBox> table = [] {
    using C = TQuillonCheckBox;
    rtl::PropertyTable<C> t("TQuillonCheckBox", TCustomCheckBox::StaticProperties());
    t.AddObject("Glyph", TPicture::StaticProperties(), [](C& c) -> TPicture& { return c.Glyph(); })
        .AddObject("CheckedGlyph", TPicture::StaticProperties(), [](C& c) -> TPicture& { return c.CheckedGlyph(); })
        .AddInteger("IconSpace", &C::IconSpace, &C::SetIconSpace);
    for (int i = 0; i < kColorSlots; ++i) {
      // Each pair of accessors captures its own copy of slot, as they run long after the loop has
      // ended.
      auto slot = static_cast<ColorSlot>(i);
      AddColorProperty(
          t, kCheckColorNames[i], [slot](const C& c) { return c.Colour(slot); },
          [slot](C& c, TColor color) { c.SetColour(slot, color); });
    }
    return t;
  }();
  return table;
}

void TQuillonCheckBox::SetIconSpace(int space) {
  iconSpace_ = space;
  Invalidate();
}

void TQuillonCheckBox::SetColour(ColorSlot slot, TColor color) {
  colors_[slot] = color;
  Invalidate();
}

TColor TQuillonCheckBox::BoxBorder() const {
  // The order of the tests is the precedence: disabled, then focused, then hovered. Pointing at a
  // focused box therefore leaves its border unchanged.
  if (!IsEnabled()) return colors_[DisabledColor];
  if (Focused()) return colors_[FocusBorderColor];
  return colors_[hovered_ ? MouseInBorderColor : UnFocusBorderColor];
}

TColor TQuillonCheckBox::BoxInner() const {
  if (Focused()) return colors_[FocusInnerColor];
  return colors_[hovered_ ? MouseInInnerColor : UnFocusInnerColor];
}

void TQuillonCheckBox::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
    hovered_ = message.Msg == CM_MOUSEENTER;
    Invalidate();
  }
  // The message is passed on in every case, so the base class sees enter and leave too.
  TCustomCheckBox::WndProc(message);
}

void TQuillonCheckBox::PaintControl(TCanvas& canvas) {
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  // The picture follows the checked state with no fallback to the other one: with only Glyph set,
  // a ticked control draws the box and tick.
  TGraphic* picture = (Checked() ? *checkedGlyph_ : *glyph_).Graphic();
  int markWidth = kBoxSize;
  if (picture && !picture->Empty()) {
    // The caption moves with the width of the mark: it starts at 13 + 4 = 17 after the box, and at
    // 20 after a picture 16 wide.
    markWidth = picture->Width();
    // A picture taller than the control gets a negative top and so loses about the same at both
    // ends.
    canvas.Draw(0, (Height() - picture->Height()) / 2, picture->ToImage());
  } else {
    PaintBox(canvas, Bounds(0, (Height() - kBoxSize) / 2, kBoxSize, kBoxSize));
  }
  TRect text{markWidth + iconSpace_, 0, Width(), Height()};
  // Cleared so that the caption is drawn over the background already filled.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(IsEnabled() ? Font().Color() : colors_[DisabledColor]);
  canvas.TextRect(text, text.Left, (Height() - canvas.TextHeight(Caption())) / 2, Caption());
}

void TQuillonCheckBox::PaintBox(TCanvas& canvas, const TRect& box) {
  canvas.Pen().SetColor(BoxBorder());
  canvas.Brush().SetColor(BoxInner());
  canvas.Rectangle(box);
  if (!Checked()) return;
  canvas.Pen().SetColor(IsEnabled() ? colors_[HookColor] : colors_[DisabledColor]);
  int midY = box.Top + box.Height() / 2;
  // For a box from (0, 2) to (13, 15), midY is 8 and the tick runs (3, 8), (5, 11), (10, 5),
  // inside the border.
  const TPoint tick[] = {{box.Left + 3, midY}, {box.Left + 5, box.Bottom - 4}, {box.Right - 3, box.Top + 3}};
  canvas.Polyline(tick);
}

}  // namespace vcl
