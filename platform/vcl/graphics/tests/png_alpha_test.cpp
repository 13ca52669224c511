/*
 * Checks how TPngImage handles alpha: adding it, reading and writing it by row, copying it with
 * scaling, and tiling an image onto a canvas. The images are mostly built in memory with pixel
 * values chosen so that a wrong rule gives a different number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/memory_stream.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/tests/picture_samples.h"

namespace vcl {
namespace {

TEST(PngAlphaTest, AddAlphaTurnsOnlyOpaqueTypesIntoAlphaTypes) {
  TPngImage palette;
  rtl::MemoryStream bytes(testing::PalettePng());
  palette.LoadFromStream(bytes);
  palette.AddAlpha();
  EXPECT_EQ(palette.ColorType(), COLOR_PALETTE);
  TPngImage rgba(1, 1);
  rgba.AddAlpha();
  EXPECT_EQ(rgba.ColorType(), COLOR_RGBALPHA);
}

TEST(PngAlphaTest, AlphaScanlineReadsAndWritesAlphaKeepingColours) {
  TPngImage png(3, 2);
  png.SetArgb(0, 1, 0xFF102030);
  png.SetArgb(2, 1, 0x80FFFFFF);
  // The middle pixel was never set, so it still has the alpha 0 of a new image.
  EXPECT_EQ(png.AlphaScanline(1), (std::vector<uint8_t>{255, 0, 128}));
  // Row 2 is one past the last row of a height of 2; it gives an empty result rather than an
  // error.
  EXPECT_TRUE(png.AlphaScanline(2).empty());
  int changes = 0;
  png.OnChange = [&](TObject*) { ++changes; };
  png.SetAlphaScanline(1, std::vector<uint8_t>{255, 255, 255});
  // The handler was attached after the SetArgb calls, and a whole row counts as one change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(png.Argb(0, 1), 0xFF102030u);
  EXPECT_EQ(png.Argb(2, 1) >> 24, 255u);
}

TEST(PngAlphaTest, DrawToPngReplacesPixelsAlphaIncludedAndScales) {
  TPngImage source(2, 1);
  source.SetArgb(0, 0, 0x40FF0000);
  source.SetArgb(1, 0, 0xFF0000FF);
  TPngImage target(4, 2);
  // Over this opaque green, blending would leave alpha 255, so the 0x40 expected below can only
  // come from replacement.
  target.Image().FillArgb(target.Image().BoundsRect(), 0xFF00FF00);
  // Two source pixels stretch over four columns: 0 and 1 take the first, 2 and 3 the second. Row 1
  // is outside.
  target.DrawToPng({0, 0, 4, 1}, source, {0, 0, 2, 1});
  EXPECT_EQ(target.Alpha(0, 0), 0x40);  // replaced, not blended over the green
  EXPECT_EQ(target.Alpha(1, 0), 0x40);
  EXPECT_EQ(target.Argb(3, 0), 0xFF0000FFu);
  EXPECT_EQ(target.Argb(0, 1), 0xFF00FF00u);  // outside the rectangle
}

TEST(PngAlphaTest, TileOntoRepeatsFromTheCanvasOriginInsideTheRectangle) {
  TPngImage cell(2, 2);
  cell.Image().FillArgb({0, 0, 1, 2}, 0xFFFF0000);
  cell.Image().FillArgb({1, 0, 2, 2}, 0xFF0000FF);
  Surface surface(7, 3);
  surface.Clear(clWhite);
  TCanvas canvas(surface);
  cell.TileOnto(canvas, {1, 0, 6, 3});
  EXPECT_EQ(surface.Pixel(0, 0), clWhite);
  EXPECT_EQ(surface.Pixel(6, 0), clWhite);
  for (int x = 1; x < 6; ++x) {
    // TColor has red in its low byte, so 0x0000FF is red. Even columns are red because tiling
    // counts from x = 0; counted from the rectangle's left edge, x = 1 would be red instead. Row 2
    // lies in the second repeat of the two-row cell.
    EXPECT_EQ(surface.Pixel(x, 2), x % 2 == 0 ? TColor(0x0000FF) : TColor(0xFF0000)) << x;
  }
}

}  // namespace
}  // namespace vcl
