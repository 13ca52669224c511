#pragma once
// A hint: a short text in a framed box at a screen rectangle, above the forms while it is shown, in the
// hint colours (clInfoBk behind clInfoText). A mouse press elsewhere hides it; mouse input over it goes
// on to the form below.

#include <string>

#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/controls/popup_window.h"

namespace vcl {

class THintWindow : public TPopupWindow {
public:
  THintWindow();

  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  TFont& Font() { return font_; }
  const std::string& Caption() const { return caption_; }

  // Shows text in rect (screen coordinates, as CalcHintRect measured it and moved to its place) on top
  // of the open windows; the box is 4 pixels taller than rect to hold its frame.
  void ActivateHint(const TRect& rect, const std::string& text);
  // Hides the hint.
  void ReleaseHandle();
  // The rectangle at (0, 0) that holds text wrapped within maxWidth pixels, with the margins.
  TRect CalcHintRect(int maxWidth, const std::string& text) const;

  TRect PopupBounds() const override { return bounds_; }
  void PaintPopup(TCanvas& canvas) override;
  void CancelPopup() override { ReleaseHandle(); }

private:
  TColor color_ = clInfoBk;
  TFont font_;
  std::string caption_;
  TRect bounds_;
};

}  // namespace vcl
