#pragma once
// TSpeedButton: a windowless button with a glyph and a caption. With a GroupIndex it stays down when
// clicked, and pressing one button of a group (the speed buttons of one parent with the same
// GroupIndex) raises the others; a down button of a group comes up again (by a click or by code) only
// when the group AllowAllUp, as in the original. Flat buttons show their frame only under the mouse or
// when down. The glyph holds NumGlyphs pictures side by side: up, disabled, pressed and down; an opaque
// glyph is transparent where it has the colour of its bottom-left pixel.

#include "vcl/controls/custom_control.h"
#include "vcl/graphics/surface.h"

namespace vcl {

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
public:
  explicit TSpeedButton(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TSpeedButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  bool Down() const { return down_; }
  void SetDown(bool value);
  // Shared by the whole group: setting it sets it on every button of the group.
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  const Surface& Glyph() const { return glyph_; }
  void SetGlyph(const Surface& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);  // 1 to 4
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  // Pixels from the edge to the glyph; -1 centres glyph and caption together.
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  // Pixels between glyph and caption.
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  // How the button looks now.
  TButtonState State() const;

  void WndProc(TMessage& message) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
  template <class Action>
  void ForGroup(Action action);
  void RaiseOthersOfGroup();
  // The glyph's picture for the state; empty without a glyph.
  Surface GlyphCell(TButtonState state) const;
  void PaintContent(TCanvas& canvas, const TRect& area, TButtonState state);

  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool flat_ = false;
  bool transparent_ = true;
  Surface glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  bool pressed_ = false;       // the mouse holds it down
  bool mouseInControl_ = false;
};

}  // namespace vcl
