#pragma once
// TNuvSpeedButton: the kit's focusable, owner-drawn push button. Its look is fixed by ButtonKind (blue
// filled primary button, white outlined secondary ones), the hover state (the mouse over it or the focus
// in it; the focus adds the dotted focus mark), Down, Enabled, Style, Layout, Alignment, the glyphs and the
// caption; the colour properties are kept for the stored forms only. Buttons of one parent with the same
// GroupIndex toggle together.
// Default and Cancel make it its form's default and cancel button, as TButton's: Enter and Esc press it.

#include <string>

#include "controls/nuv_buttons.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/surface.h"

namespace controls {

class TNuvSpeedButton : public vcl::TCustomControl {
public:
  explicit TNuvSpeedButton(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TNuvSpeedButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  vcl::TEventSlot FindEvent(std::string_view name) override;

  TModalButtonKind ButtonKind() const { return kind_; }
  void SetButtonKind(TModalButtonKind kind) { Store(kind_, kind); }
  TNuvSpeedButtonSize ButtonSize() const { return size_; }
  // A size other than bsCustom sets the width it stands for.
  void SetButtonSize(TNuvSpeedButtonSize size);
  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) { Store(alignment_, value); }
  TNuvSpeedButtonLayout Layout() const { return layout_; }
  void SetLayout(TNuvSpeedButtonLayout value) { Store(layout_, value); }
  TNuvSpeedButtonStyle Style() const { return style_; }
  // bsModern centres the caption.
  void SetStyle(TNuvSpeedButtonStyle style);

  // A strip of NumGlyphs square cells: up, disabled, down, hovered.
  const vcl::Surface& Glyph() const { return glyph_; }
  // Copies the strip; NumGlyphs becomes its width divided by its height.
  void SetGlyph(const vcl::Surface& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value) { Store(numGlyphs_, value); }
  // Used instead of Glyph when it holds a graphic.
  vcl::TPicture& GlyphNew() { return glyphNew_; }
  // The drop-down arrow shown while a pop-up menu is set.
  vcl::TPicture& GlyphArrow() { return glyphArrow_; }

  bool Down() const { return down_; }
  // A change releases the other buttons of the group.
  void SetDown(bool value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  // Stored with the form; the drawing does not read them. Setting one ends a skin.
  // Color is the control's own colour property (stored only as well).
  vcl::TColor ColorWhenDown() const { return colorWhenDown_; }
  void SetColorWhenDown(vcl::TColor value) { StoreColor(colorWhenDown_, value); }
  vcl::TColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(vcl::TColor value) { StoreColor(hotTrackColor_, value); }
  vcl::TColor LightColor() const { return lightColor_; }
  void SetLightColor(vcl::TColor value) { StoreColor(lightColor_, value); }
  vcl::TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(vcl::TColor value) { StoreColor(shadowColor_, value); }
  vcl::TColor DisableFontColor() const { return disableFontColor_; }
  void SetDisableFontColor(vcl::TColor value) { StoreColor(disableFontColor_, value); }
  vcl::TColor BorderFocusColor() const { return borderFocusColor_; }
  void SetBorderFocusColor(vcl::TColor value) { StoreColor(borderFocusColor_, value); }
  TModalColorStyle ColorStyle() const { return colorStyle_; }
  // A preset other than lcsCustom loads the stored colours, Flat and Style.
  void SetColorStyle(TModalColorStyle style);
  bool Flat() const { return flat_; }
  void SetFlat(bool value) { StoreColor(flat_, value); }
  bool HasBorder() const { return hasBorder_; }
  void SetHasBorder(bool value) { StoreColor(hasBorder_, value); }
  bool BoldFocusBorder() const { return boldFocusBorder_; }
  void SetBoldFocusBorder(bool value) { Store(boldFocusBorder_, value); }
  int SkinIndex() const { return skinIndex_; }
  // 0 or more loads a built-in skin into the stored colours and sets Style to bsNormal.
  void SetSkinIndex(int index);
  const std::string& ExtraTag() const { return extraTag_; }
  void SetExtraTag(const std::string& tag) { extraTag_ = tag; }
  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  // The mouse is over the button or the focus is in it.
  bool Hovered() const { return hovered_; }

  void SetBounds(int left, int top, int width, int height) override;
  void SetEnabled(bool enabled) override;
  void WndProc(vcl::TMessage& message) override;
  void Click() override;
  // Invalidates the button (the platform paints it with its parent).
  virtual void Redraw();

  vcl::TNotifyEvent OnMouseExit;

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  void KeyUp(uint16_t& key, vcl::TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;

private:
  template <class T>
  void Store(T& field, T value) {
    field = value;
    Redraw();
  }
  template <class T>
  void StoreColor(T& field, T value) {
    skinIndex_ = -1;
    Store(field, value);
  }
  void ApplySkin(int index);
  void LoadColors(const TColorPreset& preset);
  void HandleMouseEnterLeave(bool entering);
  void HandleDialogChar(vcl::TMessage& message);
  void ReleaseOthersOfGroup();
  // The glyph strip drawn: GlyphNew's graphic when it has one, else Glyph.
  vcl::Surface GlyphStrip() const;
  int GlyphCellIndex(bool enabled, bool down) const;
  void PaintButton(vcl::TCanvas& canvas);

  TModalButtonKind kind_ = mbkNormal;
  TNuvSpeedButtonSize size_ = bsCustom;
  vcl::TAlignment alignment_ = vcl::taCenter;
  TNuvSpeedButtonLayout layout_ = blGlyphLeft;
  TNuvSpeedButtonStyle style_ = bsModern;
  vcl::Surface glyph_;
  int numGlyphs_ = 0;
  vcl::TPicture glyphNew_;
  vcl::TPicture glyphArrow_;
  bool down_ = false;
  bool allowAllUp_ = false;
  int groupIndex_ = 0;
  bool transparent_ = false;
  vcl::TColor colorWhenDown_ = 0xDB7435;
  vcl::TColor hotTrackColor_ = 0xF48542;
  vcl::TColor lightColor_ = 0xFFFFFF;
  vcl::TColor shadowColor_ = 0xBC8263;
  vcl::TColor disableFontColor_ = 0x878787;
  vcl::TColor borderFocusColor_ = 0xEEC477;
  TModalColorStyle colorStyle_ = lcsCustom;
  bool flat_ = false;
  bool hasBorder_ = true;
  bool boldFocusBorder_ = false;
  int skinIndex_ = -1;
  int ownSkin_ = -1;  // the skin to return to when enabled again
  std::string extraTag_;
  bool default_ = false;
  bool cancel_ = false;
  bool hovered_ = false;
  bool skinLoading_ = false;
};

}  // namespace controls
