/*
 * Keeps pictures of one size in a list and draws them by the index that adding them gave.
 */
#include "grid/glyph_source.h"

#include "grid/grid_types.h"

namespace grid {

int SurfaceGlyphs::Add(const vcl::Surface& image) {
  // Tested before the push, so a refused image leaves the list as it was.
  if (image.Width() != width_ || image.Height() != height_) throw EGridError("Image size does not match the list");
  images_.push_back(image);
  return GlyphCount() - 1;
}

int SurfaceGlyphs::AddFilled(vcl::TColor color) {
  vcl::Surface image(width_, height_);
  image.Clear(color);
  return Add(image);
}

void SurfaceGlyphs::DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const {
  if (index < 0 || index >= GlyphCount()) return;
  canvas.Draw(x, y, images_[index]);
}

}  // namespace grid
