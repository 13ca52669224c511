// The alpha and composing operations of TPngImage that picture buttons use.
#include <cairo.h>

#include <algorithm>

#include "vcl/graphics/png_image.h"

namespace vcl {

// Changes only the recorded colour type; image_ keeps its pixels, and a type other than these two
// stays as it is.
void TPngImage::AddAlpha() {
  if (colorType_ == COLOR_GRAYSCALE) colorType_ = COLOR_GRAYSCALEALPHA;
  if (colorType_ == COLOR_RGB) colorType_ = COLOR_RGBALPHA;
  Changed();
}

std::vector<uint8_t> TPngImage::AlphaScanline(int y) const {
  if (y < 0 || y >= Height()) return {};
  std::vector<uint8_t> row(static_cast<size_t>(Width()));
  for (int x = 0; x < Width(); ++x) row[static_cast<size_t>(x)] = image_.Alpha(x, y);
  return row;
}

void TPngImage::SetAlphaScanline(int y, std::span<const uint8_t> alpha) {
  if (y < 0 || y >= Height()) return;
  // The shorter of row and span wins: 3 values for a 5-pixel row change x = 0 to 2 and leave the
  // rest.
  int count = std::min(Width(), static_cast<int>(alpha.size()));
  for (int x = 0; x < count; ++x) {
    uint32_t rgb = image_.Argb(x, y) & 0x00FFFFFFu;
    image_.SetArgb(x, y, (static_cast<uint32_t>(alpha[static_cast<size_t>(x)]) << 24) | rgb);
  }
  Changed();
}

void TPngImage::DrawToPng(const TRect& dest, const TPngImage& source, const TRect& sourceRect) {
  if (Empty() || source.Empty() || dest.IsEmpty() || sourceRect.IsEmpty()) return;
  // A snapshot, so that a picture may be drawn into itself.
  Surface from(source.image_);
  cairo_t* cr = cairo_create(image_.Handle());
  cairo_rectangle(cr, dest.Left, dest.Top, dest.Width(), dest.Height());
  // The clip is set in image pixels, before the scaling below, and it bounds cairo_paint, which
  // would otherwise cover the whole image.
  cairo_clip(cr);
  cairo_translate(cr, dest.Left, dest.Top);
  cairo_scale(cr, static_cast<double>(dest.Width()) / sourceRect.Width(),
              static_cast<double>(dest.Height()) / sourceRect.Height());
  cairo_set_source_surface(cr, from.Handle(), -sourceRect.Left, -sourceRect.Top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Samples beyond the source's edge repeat its border pixels instead of reading as transparent.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // SOURCE copies alpha along with colour, so transparent source pixels replace what was there
  // rather than blend with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  image_.MarkDirty();
  Changed();
}

void TPngImage::TileOnto(TCanvas& canvas, const TRect& rect) const {
  if (Empty() || rect.IsEmpty()) return;
  TCanvasState state(canvas);
  canvas.IntersectClipRect(rect);
  // Tiles are counted from the canvas origin, not from the rectangle's corner, so neighbouring
  // rectangles continue one pattern. With a width of 10 and rect.Left = 25, x = 0 and 10 are
  // skipped and 20 is the first column drawn.
  for (int y = 0; y < rect.Bottom; y += Height()) {
    for (int x = 0; x < rect.Right; x += Width()) {
      if (x + Width() > rect.Left && y + Height() > rect.Top) canvas.Draw(x, y, image_);
    }
  }
}

}  // namespace vcl
