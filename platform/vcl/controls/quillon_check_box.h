#pragma once
// TQuillonCheckBox: the check box of the Quillon component package. A picture left of the caption
// (CheckedGlyph while ticked, Glyph otherwise) or, without one, a box outlined in the colour of its state
// (focused, pointed at, neither) with a tick; the caption IconSpace pixels after the picture or box, in
// DisabledColor while disabled.

#include <memory>

#include "vcl/controls/check_box.h"
#include "vcl/graphics/picture.h"

namespace vcl {

class TQuillonCheckBox : public TCustomCheckBox {
public:
  explicit TQuillonCheckBox(TComponent* owner);
  ~TQuillonCheckBox() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TQuillonCheckBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TPicture& Glyph() { return *glyph_; }
  TPicture& CheckedGlyph() { return *checkedGlyph_; }
  int IconSpace() const { return iconSpace_; }
  void SetIconSpace(int space);

  enum ColorSlot : uint8_t {
    DisabledColor, MouseInBorderColor, MouseInInnerColor, MouseOutBorderColor, MouseOutInnerColor,
    FocusBorderColor, FocusInnerColor, UnFocusBorderColor, UnFocusInnerColor, HookColor, kColorSlots
  };
  TColor Colour(ColorSlot slot) const { return colors_[slot]; }
  void SetColour(ColorSlot slot, TColor color);

  bool Hovered() const { return hovered_; }
  // The border and fill of the drawn box now.
  TColor BoxBorder() const;
  TColor BoxInner() const;

  void WndProc(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

private:
  void PaintBox(TCanvas& canvas, const TRect& box);

  std::unique_ptr<TPicture, Freer> glyph_;
  std::unique_ptr<TPicture, Freer> checkedGlyph_;
  int iconSpace_ = 4;
  TColor colors_[kColorSlots];
  bool hovered_ = false;
};

}  // namespace vcl
