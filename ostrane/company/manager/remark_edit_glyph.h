#pragma once
// The edit icon of the remark column: a small pencil drawn on the canvas, the grid's image 0.

#include "grid/glyph_source.h"

namespace ostrane {

class TRemarkEditGlyph : public grid::GlyphSource {
public:
  int GlyphWidth() const override { return kSize; }
  int GlyphHeight() const override { return kSize; }
  int GlyphCount() const override { return 1; }
  void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const override;

private:
  static constexpr int kSize = 14;
};

}  // namespace ostrane
