#pragma once
// What the kit's check box and radio button share: a square left of the caption holding either a cell of a
// five-cell glyph strip (0 normal, 1 focused, 2 hovered, 3 pressed, 4 disabled) or, without a picture, a
// drawn box or circle; colours for the drawn mark per state; Space acts on the key going down, once per
// press; Enter may move the focus on like Tab. Base is vcl::TCustomCheckBox or vcl::TRadioButton.

#include <memory>
#include <string>

#include "vcl/controls/button_control.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/surface.h"

namespace controls {

// The cell of a glyph strip for the state; later rules win: focused, hovered, held, disabled.
int GlyphCellFor(bool focused, bool hovered, bool held, bool enabledWithParents);
// The default side of the mark's square: the system thumb width less 4, at least 18.
int DefaultThumbWidth();

struct TMarkColors {
  vcl::TColor border;
  vcl::TColor inner;
};

template <class Base>
class TNuvMarkControl : public Base {
public:
  explicit TNuvMarkControl(vcl::TComponent* owner);
  ~TNuvMarkControl() override;

  vcl::TPicture& Glyph() { return *glyph_; }
  vcl::TPicture& CheckedGlyph() { return *checkedGlyph_; }
  // Below 2 means the default.
  int ThumbWidth() const { return thumbWidth_; }
  void SetThumbWidth(int width);
  int IconSpace() const { return iconSpace_; }
  void SetIconSpace(int space) { Change(iconSpace_, space); }
  bool DrawFocusRect() const { return drawFocusRect_; }
  void SetDrawFocusRect(bool value) { Change(drawFocusRect_, value); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { Change(transparent_, value); }
  vcl::TColor DisabledColor() const { return disabledColor_; }
  void SetDisabledColor(vcl::TColor c) { Change(disabledColor_, c); }
  vcl::TColor MouseInBorderColor() const { return mouseIn_.border; }
  void SetMouseInBorderColor(vcl::TColor c) { Change(mouseIn_.border, c); }
  vcl::TColor MouseInInnerColor() const { return mouseIn_.inner; }
  void SetMouseInInnerColor(vcl::TColor c) { Change(mouseIn_.inner, c); }
  vcl::TColor MouseOutBorderColor() const { return mouseOut_.border; }
  void SetMouseOutBorderColor(vcl::TColor c) { Change(mouseOut_.border, c); }
  vcl::TColor MouseOutInnerColor() const { return mouseOut_.inner; }
  void SetMouseOutInnerColor(vcl::TColor c) { Change(mouseOut_.inner, c); }
  vcl::TColor CheckedAreaSelectColor() const { return held_.inner; }
  void SetCheckedAreaSelectColor(vcl::TColor c) { Change(held_.inner, c); }
  vcl::TColor CheckedAreaSelectBorderColor() const { return held_.border; }
  void SetCheckedAreaSelectBorderColor(vcl::TColor c) { Change(held_.border, c); }
  // Stored only.
  vcl::TColor FocusBorderColor() const { return focus_.border; }
  void SetFocusBorderColor(vcl::TColor c) { focus_.border = c; }
  vcl::TColor FocusInnerColor() const { return focus_.inner; }
  void SetFocusInnerColor(vcl::TColor c) { focus_.inner = c; }
  vcl::TColor UnFocusBorderColor() const { return unFocus_.border; }
  void SetUnFocusBorderColor(vcl::TColor c) { unFocus_.border = c; }
  vcl::TColor UnFocusInnerColor() const { return unFocus_.inner; }
  void SetUnFocusInnerColor(vcl::TColor c) { unFocus_.inner = c; }
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }

  // Mouse inside or focus in it.
  bool Hovered() const { return hovered_; }
  // Mouse button or Space held.
  bool Held() const { return this->Pressed(); }
  // The strip cell the current state shows.
  int GlyphCell() const { return GlyphCellFor(this->Focused(), hovered_, Held(), this->IsEnabled()); }

  void SetEnabled(bool enabled) override;
  void WndProc(vcl::TMessage& message) override;
  void PaintControl(vcl::TCanvas& canvas) override;
  void Redraw();

  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseLeave;

protected:
  virtual bool Ticked() const = 0;
  // The drawn box or circle (and its mark) in the square.
  virtual void PaintDrawnMark(vcl::TCanvas& canvas, const vcl::TRect& square) = 0;
  // What Space does when it goes down.
  virtual void SpaceAction() = 0;
  virtual bool EnterMovesFocus() const = 0;
  // Outline and fill of the drawn mark for the held, hovered and normal states.
  TMarkColors StateColors() const;
  void SetHovered(bool value);
  // The default strips from the kit's resources; one that does not load leaves its picture empty, so the
  // drawn mark shows instead.
  void LoadDefaultGlyphs(const char* unticked, const char* ticked);

  void DoEnter() override;
  void DoExit() override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  void KeyUp(uint16_t& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  bool WantsKey(uint16_t key) const override;
  void UserClick() override;

private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw();
  }
  void PaintOnBitmap(vcl::TCanvas& canvas);
  void PaintBackground(vcl::TCanvas& canvas);
  // Draws the state's cell of the picture centred in square and returns the cell's rectangle; an empty
  // rectangle when there is no picture or it cannot be drawn.
  vcl::TRect PaintGlyph(vcl::TCanvas& canvas, const vcl::TRect& square);
  void PaintCaption(vcl::TCanvas& canvas, const vcl::TRect& square);

  std::unique_ptr<vcl::TPicture, vcl::Freer> glyph_;
  std::unique_ptr<vcl::TPicture, vcl::Freer> checkedGlyph_;
  int thumbWidth_;
  int iconSpace_ = 8;
  bool drawFocusRect_ = false;
  bool transparent_ = false;
  vcl::TColor disabledColor_ = vcl::clGray;
  TMarkColors mouseIn_{vcl::clGreen, vcl::clActiveBorder};
  TMarkColors mouseOut_{vcl::clNavy, vcl::clWhite};
  TMarkColors held_{vcl::clActiveBorder, vcl::clSilver};
  TMarkColors focus_{vcl::clNavy, vcl::clWhite};
  TMarkColors unFocus_{vcl::clNavy, vcl::clWhite};
  std::string extraTag_;

  bool hovered_ = false;
  bool spaceDown_ = false;          // Space is held: its release clicks nothing, it acted going down
  bool painting_ = false;
  vcl::Surface background_;         // what lies under a transparent control
};

}  // namespace controls
