/*
 * Paints the marks of check boxes and radio buttons and answers how much room they take. Size and
 * Draw make the same choice, a glyph list when one is set for that kind and the plain mark
 * otherwise, so the room reserved fits the picture drawn. Both plain marks are drawn in two steps,
 * first the empty frame and then the black part when checked.
 */
#include "grid/check_marks.h"

namespace grid {

namespace {
void PrepareFrame(vcl::TCanvas& canvas) {
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(kMarkFrameColor);
  canvas.Brush().SetColor(vcl::clWhite);
}
}  // namespace

void DrawCheckBoxMark(vcl::TCanvas& canvas, int x, int y, bool checked) {
  vcl::TCanvasState saved(canvas);
  PrepareFrame(canvas);
  canvas.Rectangle(x, y, x + kMarkSize, y + kMarkSize);
  if (!checked) return;
  canvas.Pen().SetColor(kMarkColor);
  // A tick two pixels thick: down-right from the left, then up to the right.
  for (int dy = 0; dy < 2; ++dy) {
    // At (0, 0) the first pass joins (3, 6), (5, 8) and (10, 3), the second the same points one
    // lower, all inside the 13-pixel frame.
    const vcl::TPoint tick[] = {{x + 3, y + 6 + dy}, {x + 5, y + 8 + dy}, {x + 10, y + 3 + dy}};
    canvas.Polyline(tick);
  }
}

void DrawRadioMark(vcl::TCanvas& canvas, int x, int y, bool checked) {
  vcl::TCanvasState saved(canvas);
  PrepareFrame(canvas);
  canvas.Ellipse(x, y, x + kMarkSize, y + kMarkSize);
  if (!checked) return;
  canvas.Pen().SetColor(kMarkColor);
  // The brush is still white from PrepareFrame; without this the dot would be a ring.
  canvas.Brush().SetColor(kMarkColor);
  // 4 pixels off each side of 13 leave a dot 5 wide.
  canvas.Ellipse(x + 4, y + 4, x + kMarkSize - 4, y + kMarkSize - 4);
}

}  // namespace grid

namespace grid {

vcl::TSize MarkPictures::Size(bool radio) const {
  const GlyphSource* source = (radio ? radio_ : check_).source;
  return source ? vcl::TSize{source->GlyphWidth(), source->GlyphHeight()} : vcl::TSize{kMarkSize, kMarkSize};
}

void MarkPictures::Draw(vcl::TCanvas& canvas, int x, int y, bool radio, bool checked) const {
  const Glyphs& glyphs = radio ? radio_ : check_;
  if (glyphs.source) {
    glyphs.source->DrawGlyph(canvas, x, y, checked ? glyphs.checked : glyphs.unchecked);
  } else if (radio) {
    DrawRadioMark(canvas, x, y, checked);
  } else {
    DrawCheckBoxMark(canvas, x, y, checked);
  }
}

}  // namespace grid
