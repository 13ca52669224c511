/*
 * Checks the kit's frame and arrow drawing and its state colours by exact value. Each drawing test
 * fills a small surface with the background colour, draws on it once through a canvas and reads
 * single pixels back. Clearing has to come before drawing, because a pixel that still holds the
 * background colour is the evidence that nothing was drawn there.
 */
#include "controls/nuv_public.h"

#include <gtest/gtest.h>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace controls {
namespace {

constexpr vcl::TColor kBack = 0x0000FF;  // red background, so the white corners show
constexpr vcl::TColor kHalo = 0x00FF00;
constexpr vcl::TColor kLine = 0xFF0000;
constexpr vcl::TColor kWhite = 0xFFFFFF;

TEST(NuvStateColorsTest, EntriesMatchTheirRgbValues) {
  // TColor is 0x00BBGGRR.
  EXPECT_EQ(NuvStateColors.NormalLine, 227 | 228 << 8 | 232 << 16);
  // Shifts bind tighter than |, so this is 0xF48542: red 66 in the low byte, blue 244 in the high
  // one.
  EXPECT_EQ(NuvStateColors.HotLine, 66 | 133 << 8 | 244 << 16);
  EXPECT_EQ(NuvStateColors.HotHalo, 187 | 211 << 8 | 251 << 16);
  EXPECT_EQ(NuvStateColors.ErrorLine, 252 | 85 << 8 | 65 << 16);
  EXPECT_EQ(NuvStateColors.ErrorHalo, 254 | 166 << 8 | 156 << 16);
}

TEST(SoftFrameTest, TopLeftCornerAndEdgesOfA10x8Frame) {
  vcl::Surface surface(10, 8);
  surface.Clear(kBack);
  vcl::TCanvas canvas(surface);
  // Right and bottom are exclusive: the frame's last column is x = 9 and its last row y = 7.
  DrawSoftFrame(canvas, {0, 0, 10, 8}, kLine, kHalo);
  // Corner pattern counted from (0,0): whites, then halo at (2,1),(1,2),(2,3),(3,2), line at (2,2).
  EXPECT_EQ(surface.Pixel(0, 0), kWhite);
  EXPECT_EQ(surface.Pixel(1, 1), kWhite);
  EXPECT_EQ(surface.Pixel(2, 0), kWhite);
  EXPECT_EQ(surface.Pixel(2, 1), kHalo);
  EXPECT_EQ(surface.Pixel(1, 2), kHalo);
  EXPECT_EQ(surface.Pixel(3, 2), kHalo);
  EXPECT_EQ(surface.Pixel(2, 2), kLine);
  // Straight parts: halo outside, line inside; the interior is untouched.
  EXPECT_EQ(surface.Pixel(5, 0), kHalo);
  EXPECT_EQ(surface.Pixel(5, 1), kLine);
  EXPECT_EQ(surface.Pixel(0, 4), kHalo);
  EXPECT_EQ(surface.Pixel(1, 4), kLine);
  EXPECT_EQ(surface.Pixel(9, 4), kHalo);
  EXPECT_EQ(surface.Pixel(8, 4), kLine);
  EXPECT_EQ(surface.Pixel(5, 7), kHalo);
  EXPECT_EQ(surface.Pixel(5, 6), kLine);
  EXPECT_EQ(surface.Pixel(5, 4), kBack);
  // Mirrored corners: bottom-right counted from (9,7) inward.
  EXPECT_EQ(surface.Pixel(9, 7), kWhite);
  // Mirrors (2, 2): 9 - 2 = 7 across and 7 - 2 = 5 down.
  EXPECT_EQ(surface.Pixel(7, 5), kLine);
  EXPECT_EQ(surface.Pixel(7, 6), kHalo);
}

TEST(ButtonFrameTest, UnroundedFrameOfAnotherColourDrawsNothing) {
  vcl::Surface surface(8, 8);
  surface.Clear(kBack);
  vcl::TCanvas canvas(surface);
  // The flag is false here and in the next test, so the colour decides whether corners are drawn.
  DrawButtonFrame(canvas, {0, 0, 8, 8}, kLine, false, kHalo);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(surface.Pixel(x, y), kBack) << x << "," << y;
}

TEST(ButtonFrameTest, BlueCornersUseThePatternInsideTheShrunkRect) {
  vcl::Surface surface(10, 10);
  surface.Clear(kBack);
  vcl::TCanvas canvas(surface);
  DrawButtonFrame(canvas, {0, 0, 10, 10}, 14382133, false, kHalo);
  EXPECT_EQ(surface.Pixel(0, 0), kWhite);
  // This shade differs from the one at (0, 3), so a pattern with x and y swapped would fail.
  EXPECT_EQ(surface.Pixel(3, 0), 14581572);
  EXPECT_EQ(surface.Pixel(0, 3), 14448956);
  // Right and bottom edges move in by one: the bottom-right corner pixel is (8, 8).
  EXPECT_EQ(surface.Pixel(8, 8), kWhite);
  EXPECT_EQ(surface.Pixel(9, 9), kBack);
}

TEST(DropArrowTest, PointsUpOrDownFromTheApex) {
  for (bool apexOnTop : {true, false}) {
    vcl::Surface surface(11, 11);
    surface.Clear(kBack);
    vcl::TCanvas canvas(surface);
    DrawDropArrow(canvas, {5, 5}, apexOnTop, kLine);
    // Rows grow downward, so +1 runs the arms below the apex and -1 above it.
    int dir = apexOnTop ? 1 : -1;
    // At i = 4 the arms reach x = 1 and x = 9, still inside the 11-pixel surface.
    for (int i = 0; i <= 4; ++i) {
      EXPECT_EQ(surface.Pixel(5 - i, 5 + dir * i), kLine);
      EXPECT_EQ(surface.Pixel(5 + i, 5 + dir * i), kLine);
    }
    EXPECT_EQ(surface.Pixel(5, 5 + dir), kBack);  // the chevron is hollow
    EXPECT_EQ(surface.Pixel(5, 5 - dir), kBack);
  }
}

}  // namespace
}  // namespace controls
