/*
 * Measures, places and paints a hint. A caller passes the text through CalcHintRect, moves the
 * result to its place on the screen and hands it to ActivateHint, which stores both before opening
 * the popup because PaintPopup and PopupBounds read them.
 */
#include "vcl/controls/hint_window.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"

namespace vcl {

namespace {

constexpr unsigned kHintTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
constexpr int kTextInset = 2;  // from the inside of the frame

}  // namespace

THintWindow::THintWindow() { font_.SetColor(clInfoText); }

void THintWindow::ActivateHint(const TRect& rect, const std::string& text) {
  caption_ = text;
  bounds_ = rect;
  bounds_.Bottom += 4;
  OpenPopupWindow();
}

void THintWindow::ReleaseHandle() { ClosePopupWindow(); }

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& text) const {
  TCanvas measure;
  measure.Font() = font_;
  TRect rect{0, 0, maxWidth, 0};
  DrawText(measure, text, rect, kHintTextFlags | DT_CALCRECT);
  // These margins and the 4 pixels from ActivateHint make room for the frame and inset: an 80 by
  // 13 text measures 86 by 15 and gets an 86 by 19 box, 3 pixels of it on each side of the text.
  rect.Right += 6;
  rect.Bottom += 2;
  return rect;
}

void THintWindow::PaintPopup(TCanvas& canvas) {
  const TRect box{0, 0, bounds_.Width(), bounds_.Height()};
  canvas.Brush().SetColor(color_);
  canvas.FillRect(box);
  canvas.Brush().SetColor(clWindowFrame);
  canvas.FrameRect(box);
  canvas.Font() = font_;
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect text{1 + kTextInset, 1 + kTextInset, box.Right - 1, box.Bottom - 1};
  DrawText(canvas, caption_, text, kHintTextFlags);
}

}  // namespace vcl
