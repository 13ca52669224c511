// TSpeedButton: the face (unless transparent), a raised or sunken frame (a flat button only under the
// mouse or when down), then glyph and caption placed by Layout, Margin and Spacing, shifted by a pixel
// while down.
#include "vcl/controls/button_bevel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/speed_button.h"

namespace vcl {

namespace {

// An opaque picture made transparent where it has the colour of its bottom-left pixel.
void KeyOutBottomLeftColour(Surface& cell) {
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      if (cell.Alpha(x, y) != 255) return;
    }
  }
  TColor key = cell.Pixel(0, cell.Height() - 1);
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      if (cell.Pixel(x, y) == key) cell.SetArgb(x, y, 0);
    }
  }
}

}  // namespace

Surface TSpeedButton::GlyphCell(TButtonState state) const {
  if (glyph_.Empty()) return {};
  int width = glyph_.Width() / numGlyphs_;
  int index = static_cast<int>(state) < numGlyphs_ ? static_cast<int>(state) : 0;
  Surface cell(width, glyph_.Height());
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < width; ++x) cell.SetArgb(x, y, glyph_.Argb(index * width + x, y));
  }
  KeyOutBottomLeftColour(cell);
  return cell;
}

void TSpeedButton::Paint() {
  TCanvas& canvas = *Canvas();
  if (!transparent_) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
  }
  TButtonState state = State();
  bool sunken = state == bsDown || state == bsExclusive;
  if (!flat_ || sunken || (mouseInControl_ && IsEnabled())) PaintButtonBevel(canvas, ClientRect(), sunken);
  TRect area = ClientRect().Inflate(-2, -2);
  PaintContent(canvas, sunken ? area.Offset(1, 1) : area, state);
}

void TSpeedButton::PaintContent(TCanvas& canvas, const TRect& area, TButtonState state) {
  Surface glyph = GlyphCell(state);
  TRect text{0, 0, 0, 0};
  if (!Caption().empty()) DrawText(canvas, Caption(), text, DT_CALCRECT | DT_SINGLELINE);
  int gap = glyph.Empty() || Caption().empty() ? 0 : spacing_;
  bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  bool glyphFirst = layout_ == blGlyphLeft || layout_ == blGlyphTop;
  // Along the layout's axis: glyph and caption one after the other, centred or from the margin.
  int glyphLength = horizontal ? glyph.Width() : glyph.Height();
  int textLength = horizontal ? text.Width() : text.Height();
  int areaStart = horizontal ? area.Left : area.Top;
  int areaLength = horizontal ? area.Width() : area.Height();
  int total = glyphLength + gap + textLength;
  int start;
  if (margin_ < 0) {
    start = areaStart + (areaLength - total) / 2;
  } else {
    start = glyphFirst ? areaStart + margin_ : areaStart + areaLength - margin_ - total;
  }
  int glyphAt = glyphFirst ? start : start + textLength + gap;
  int textAt = glyphFirst ? start + glyphLength + gap : start;
  // Across it: each centred.
  auto across = [&](int length) {
    return horizontal ? area.Top + (area.Height() - length) / 2 : area.Left + (area.Width() - length) / 2;
  };
  if (!glyph.Empty()) {
    int acrossAt = across(horizontal ? glyph.Height() : glyph.Width());
    if (horizontal) {
      canvas.Draw(glyphAt, acrossAt, glyph);
    } else {
      canvas.Draw(acrossAt, glyphAt, glyph);
    }
  }
  if (Caption().empty()) return;
  int textAcross = across(horizontal ? text.Height() : text.Width());
  TRect place = horizontal ? Bounds(textAt, textAcross, text.Width(), text.Height())
                           : Bounds(textAcross, textAt, text.Width(), text.Height());
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().SetColor(state == bsDisabled ? clGrayText : Font().Color());
  DrawText(canvas, Caption(), place, DT_SINGLELINE);
}

}  // namespace vcl
