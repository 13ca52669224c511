#include "vcl/graphics/angled_text.h"

#include <gtest/gtest.h>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace vcl {
namespace {

// The box around every pixel that is not white.
TRect InkBox(const Surface& surface) {
  TRect box{surface.Width(), surface.Height(), -1, -1};
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) == clWhite) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  }
  return box;
}

Surface WhiteSurface() {
  Surface surface(120, 120);
  TCanvas canvas(surface);
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect({0, 0, 120, 120});
  return surface;
}

// Upright text is laid on its side: the ink box turns with it, the baseline at x and the text rising
// from y.
TEST(AngledTextTest, NinetyDegreesReadsFromTheBottomUp) {
  Surface upright = WhiteSurface();
  TCanvas uprightCanvas(upright);
  uprightCanvas.Font().SetColor(clBlack);
  uprightCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  const int baselineY = 60;
  TextOutAngled(uprightCanvas, 10, baselineY, "Wide text", 0);
  TRect flat = InkBox(upright);
  ASSERT_FALSE(flat.IsEmpty());
  EXPECT_LE(flat.Bottom, baselineY + 4);  // only descents below the baseline
  EXPECT_GT(flat.Width(), flat.Height());

  Surface turned = WhiteSurface();
  TCanvas turnedCanvas(turned);
  turnedCanvas.Font().SetColor(clBlack);
  const int baselineX = 60, startY = 110;
  TextOutAngled(turnedCanvas, baselineX, startY, "Wide text", 90);
  TRect box = InkBox(turned);
  EXPECT_NEAR(box.Height(), flat.Width(), 1);
  EXPECT_NEAR(box.Width(), flat.Height(), 1);
  EXPECT_NEAR(box.Bottom, startY - (flat.Left - 10), 1);  // the first letter sits at the start point
  EXPECT_LE(box.Right, baselineX + 4);  // glyphs rise to the left of the baseline
  EXPECT_LT(box.Left, baselineX - 5);
}

}  // namespace
}  // namespace vcl
