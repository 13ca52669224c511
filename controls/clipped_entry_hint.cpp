/*
 * Measures an entry's text, keeps what painting needs and opens a popup of that size; PaintPopup
 * later draws from the kept values alone.
 */
#include "controls/clipped_entry_hint.h"

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/font.h"

namespace controls {

TClippedEntryHint::~TClippedEntryHint() { Hide(); }

void TClippedEntryHint::ShowAt(vcl::TPoint topLeft, const std::string& text, const vcl::TFont& font,
                               vcl::TColor background) {
  // A canvas of its own measures the text before any window is open.
  vcl::TCanvas measure;
  measure.Font().Assign(font);
  vcl::TSize size = measure.TextExtent(text);
  text_ = text;
  background_ = background;
  fontName_ = font.Name();
  fontHeight_ = font.Height();
  bounds_ = vcl::Bounds(topLeft.X, topLeft.Y, size.cx + 20, size.cy + 2);
  // A hint already open is closed and opened again for the new text and bounds.
  if (PopupShown()) Hide();
  OpenPopupWindow();
}

void TClippedEntryHint::Hide() {
  if (PopupShown()) ClosePopupWindow();
}

void TClippedEntryHint::PaintPopup(vcl::TCanvas& canvas) {
  vcl::TRect whole{0, 0, bounds_.Width(), bounds_.Height()};
  canvas.Brush().SetColor(background_);
  canvas.FillRect(whole);
  canvas.Brush().SetColor(vcl::clBlack);
  canvas.FrameRect(whole);
  canvas.Font().SetName(fontName_);
  canvas.Font().SetHeight(fontHeight_);
  canvas.Font().SetColor(vcl::clFuchsia);
  // The brush is still black from the frame; without bsClear the text would get a black
  // background.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  // Half of the 20 and 2 pixels added in ShowAt, which centres the text.
  canvas.TextOut(10, 1, text_);
}

}  // namespace controls
