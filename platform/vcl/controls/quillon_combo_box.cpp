/*
 * Repaints the button, frame and corners of a combo box over what the base class draws, with
 * colours from a table indexed by ColorSlot. BorderNow and ButtonNow pick the colours for the
 * current state at each paint. TQuillonComboBoxEx has its own pair, which takes separate colours
 * while focused and otherwise falls back to the first class's choice.
 */
#include "vcl/controls/quillon_combo_box.h"

#include "vcl/graphics/canvas.h"
#include "vcl/layout/color_property.h"

namespace vcl {

namespace {

constexpr int kButtonWidth = 17;

// Entry i is the property name of colors_[i], so this list, the constructor's defaults and the
// enum must keep one order. Code that looks a property up by name depends on the exact spelling
// here.
const char* const kComboColorNames[TQuillonComboBox::kColorSlots] = {
    "DisableColor",        "ArrowColor",          "OutBackGroudColor",       "SelectButtonColor",
    "SelectBorderColor",   "UnSelectButtonColor", "UnSelectBorderColor",     "DisabledBackGroundColor",
    "DisabledColor",       "FocusBorderColor",    "FocusButtonColor"};

}  // namespace

TQuillonComboBox::TQuillonComboBox(TComponent* owner)
    : TCustomComboBox(owner),
      colors_{clGray,  clBlack, cl3DLight, 13077901, clNavy, 14597308,
              clNavy,  clBtnFace, clGrayText, clNavy, 13077901} {}

const TComponentClass& TQuillonComboBox::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TQuillonComboBox>("TQuillonComboBox", &TCustomComboBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TQuillonComboBox>& TQuillonComboBox::StaticProperties() {
  static const rtl::PropertyTable<TQuillonComboBox> table = [] {
    using C = TQuillonComboBox;
    rtl::PropertyTable<C> t("TQuillonComboBox", TCustomComboBox::StaticProperties());
    for (int i = 0; i < kColorSlots; ++i) {
      // slot is copied into both accessors, which ties each property to its own colour after the
      // loop is over.
      auto slot = static_cast<ColorSlot>(i);
      AddColorProperty(
          t, kComboColorNames[i], [slot](const C& c) { return c.Colour(slot); },
          [slot](C& c, TColor color) { c.SetColour(slot, color); });
    }
    return t;
  }();
  return table;
}

void TQuillonComboBox::SetColour(ColorSlot slot, TColor color) {
  colors_[slot] = color;
  Invalidate();
}

TColor TQuillonComboBox::BorderNow() const {
  // Tested before focus, so a disabled control has this border whatever its focus state.
  if (!IsEnabled()) return colors_[DisableColor];
  return colors_[Focused() ? SelectBorderColor : UnSelectBorderColor];
}

TColor TQuillonComboBox::ButtonNow() const { return colors_[Focused() ? SelectButtonColor : UnSelectButtonColor]; }

void TQuillonComboBox::PaintControl(TCanvas& canvas) {
  // The inherited painting must come first: everything below is drawn over it.
  TCustomComboBox::PaintControl(canvas);
  TRect client = ClientRect();
  // In a client area of 100 by 21 the button spans 82 to 99 and 1 to 20, leaving one pixel around
  // it for the frame.
  TRect button{client.Right - kButtonWidth - 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(ButtonNow());
  canvas.FillRect(button);
  canvas.Brush().SetColor(BorderNow());
  // This frame shares its top, right and bottom edges with the outer one, so what it adds is the
  // dividing line left of the button, at 81 in that example.
  if (FramesButton()) canvas.FrameRect({button.Left - 1, client.Top, client.Right, client.Bottom});
  canvas.FrameRect(client);
  // The corners lie outside the frame's rounding.
  for (TPoint corner : {TPoint{0, 0}, TPoint{client.Right - 1, 0}, TPoint{0, client.Bottom - 1},
                        TPoint{client.Right - 1, client.Bottom - 1}}) {
    // Done after the frames, which would otherwise paint over the corner pixels again.
    canvas.SetPixel(corner.X, corner.Y, colors_[OutBackGroudColor]);
  }
  int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
  canvas.Pen().SetColor(colors_[ArrowColor]);
  canvas.Brush().SetColor(colors_[ArrowColor]);
  // For the same button the centre is (90, 10) and the arrow points down from (87, 9) and (93, 9)
  // to (90, 12).
  const TPoint arrow[] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
  canvas.Polygon(arrow);
}

TQuillonComboBoxEx::TQuillonComboBoxEx(TComponent* owner) : TQuillonComboBox(owner) {}

const TComponentClass& TQuillonComboBoxEx::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TQuillonComboBoxEx>("TQuillonComboBoxEx", &TQuillonComboBox::StaticClass());
  return cls;
}

const rtl::PropertyTable<TQuillonComboBoxEx>& TQuillonComboBoxEx::StaticProperties() {
  static const rtl::PropertyTable<TQuillonComboBoxEx> table = [] {
    using C = TQuillonComboBoxEx;
    // Starting from the parent's table brings in all its colour properties, so only Flat is added
    // here.
    rtl::PropertyTable<C> t("TQuillonComboBoxEx", TQuillonComboBox::StaticProperties());
    t.AddBoolean("Flat", &C::Flat, &C::SetFlat);
    return t;
  }();
  return table;
}

void TQuillonComboBoxEx::SetFlat(bool value) {
  flat_ = value;
  Invalidate();
}

TColor TQuillonComboBoxEx::BorderNow() const {
  // The enabled test leaves a disabled control to the inherited choice, which gives it
  // DisableColor.
  if (IsEnabled() && Focused()) return Colour(FocusBorderColor);
  return TQuillonComboBox::BorderNow();
}

TColor TQuillonComboBoxEx::ButtonNow() const {
  return Focused() ? Colour(FocusButtonColor) : TQuillonComboBox::ButtonNow();
}

}  // namespace vcl
