#pragma once
// TModalSpeedButton: the command button of the Quillon package. A focusable push button (with the
// ModalResult of TButton) whose face is Color, HotTrackColor under the mouse and ColorWhenDown while
// pressed; unless Flat it has a raised edge, LightColor above and left, ShadowColor below and right
// (sunken while pressed); HasBorder frames it in ShadowColor and the focus frames it in BorderFocusColor.
// The caption is centred in the font's colour, DisableFontColor while disabled, bold while pressed in the
// Encarta style. ButtonKind only sorts the buttons for whoever styles them.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/controls/modal_button_kind.h"

namespace vcl {

enum TModalButtonStyle : uint8_t { mbsNormal, mbsEncarta, mbsModern };

class TModalSpeedButton : public TButton {
public:
  explicit TModalSpeedButton(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TModalSpeedButton>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  static const std::vector<std::string>& StyleNames();

  TModalButtonKind ButtonKind() const { return kind_; }
  void SetButtonKind(TModalButtonKind kind);
  TColor ColorWhenDown() const { return colorWhenDown_; }
  void SetColorWhenDown(TColor color);
  TColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(TColor color);
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor color);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  TColor DisableFontColor() const { return disableFontColor_; }
  void SetDisableFontColor(TColor color);
  TColor BorderFocusColor() const { return borderFocusColor_; }
  void SetBorderFocusColor(TColor color);
  bool HasBorder() const { return hasBorder_; }
  void SetHasBorder(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  TModalButtonStyle Style() const { return style_; }
  void SetStyle(TModalButtonStyle style);

  bool Hovered() const { return hovered_; }
  // The face colour in the current state.
  TColor FaceNow() const;

  void WndProc(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

private:
  void PaintEdge(TCanvas& canvas, const TRect& r, bool down) const;

  TModalButtonKind kind_ = mbkNormal;
  TColor colorWhenDown_ = 0xD8D8D8;
  TColor hotTrackColor_ = 0xE8E8E8;
  TColor lightColor_ = clWhite;
  TColor shadowColor_ = clGray;
  TColor disableFontColor_ = clGrayText;
  TColor borderFocusColor_ = clHighlight;
  bool hasBorder_ = true;
  bool flat_ = false;
  TModalButtonStyle style_ = mbsNormal;
  bool hovered_ = false;
};

}  // namespace vcl
