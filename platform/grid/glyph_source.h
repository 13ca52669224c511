#pragma once
// Pictures that the grid and the tree draw in cells (check marks, icons), by index. Image lists of the
// UI library plug in through this interface; SurfaceGlyphs keeps plain images.

#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace grid {

class GlyphSource {
public:
  virtual ~GlyphSource() = default;
  virtual int GlyphWidth() const = 0;
  virtual int GlyphHeight() const = 0;
  virtual int GlyphCount() const = 0;
  // Draws picture index with its top-left at (x, y); an index outside the list draws nothing.
  virtual void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const = 0;
};

// Images of one size, kept in order.
class SurfaceGlyphs : public GlyphSource {
public:
  SurfaceGlyphs(int width, int height) : width_(width), height_(height) {}

  // The image must have the list's size (EGridError otherwise); answers its index.
  int Add(const vcl::Surface& image);
  // A picture of the list's size in one colour.
  int AddFilled(vcl::TColor color);

  int GlyphWidth() const override { return width_; }
  int GlyphHeight() const override { return height_; }
  int GlyphCount() const override { return static_cast<int>(images_.size()); }
  void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const override;

private:
  int width_;
  int height_;
  std::vector<vcl::Surface> images_;
};

}  // namespace grid
