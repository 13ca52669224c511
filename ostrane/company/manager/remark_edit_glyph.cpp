#include "ostrane/company/manager/remark_edit_glyph.h"

#include <array>

namespace ostrane {

namespace {

constexpr vcl::TColor kPencilColor = 16024898;

}  // namespace

void TRemarkEditGlyph::DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const {
  if (index != 0) return;
  canvas.Pen().SetStyle(vcl::TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(kPencilColor);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(kPencilColor);
  // The shaft from the upper right down to the tip at the lower left, and a line to write on.
  const std::array<vcl::TPoint, 4> shaft{{{x + 10, y + 1}, {x + 13, y + 4}, {x + 5, y + 12}, {x + 2, y + 9}}};
  canvas.Polygon(shaft);
  const std::array<vcl::TPoint, 3> tip{{{x + 2, y + 10}, {x + 4, y + 12}, {x + 1, y + 13}}};
  canvas.Polygon(tip);
  canvas.MoveTo(x + 7, y + 13);
  canvas.LineTo(x + kSize, y + 13);
}

}  // namespace ostrane
