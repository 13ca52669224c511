#pragma once
// The UI library's image lists as glyph sources of the grid and the tree (check marks, cell pictures).

#include "grid/glyph_source.h"
#include "vcl/graphics/image_list.h"

namespace grid {

// Draws the pictures of an image list the caller keeps alive.
class ImageListGlyphs : public GlyphSource {
public:
  explicit ImageListGlyphs(const vcl::TImageList& list) : list_(list) {}

  int GlyphWidth() const override { return list_.Width(); }
  int GlyphHeight() const override { return list_.Height(); }
  int GlyphCount() const override { return list_.Count(); }
  void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const override {
    list_.Draw(canvas, x, y, index);  // an index outside the list draws nothing
  }

private:
  const vcl::TImageList& list_;
};

}  // namespace grid
