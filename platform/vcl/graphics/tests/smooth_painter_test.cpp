#include "vcl/graphics/smooth_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl/graphics/tests/pixel_map.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace vcl {
namespace {

class SmoothPainterTest : public ::testing::Test {
protected:
  SmoothPainterTest() : surface_(24, 24) { surface_.Clear(clWhite); }
  Surface surface_;
};

TEST_F(SmoothPainterTest, HalfTransparentFillBlendsOverWhite) {
  SmoothPainter painter(surface_);
  painter.FillRectangle(MakeArgb(128, 255, 0, 0), {2, 2, 6, 4});
  // Inside: red at alpha 128/255 over white gives 255 and 255 * 127/255 = 127.
  EXPECT_EQ(surface_.Pixel(4, 4), RGB(255, 127, 127));
  EXPECT_EQ(surface_.Pixel(7, 5), RGB(255, 127, 127));
  // Pixel centres sit on whole coordinates: the rectangle [2, 8] x [2, 6] covers pixels 3..7 x 3..5
  // fully and half of the ring around them: 255 * (1 - 64/255) = 191.
  EXPECT_NEAR(GetGValue(surface_.Pixel(2, 4)), 191, 1);
  EXPECT_NEAR(GetGValue(surface_.Pixel(8, 4)), 191, 1);
  EXPECT_NEAR(GetGValue(surface_.Pixel(4, 2)), 191, 1);
  EXPECT_NEAR(GetGValue(surface_.Pixel(4, 6)), 191, 1);
  EXPECT_EQ(surface_.Pixel(9, 3), clWhite);
  EXPECT_EQ(surface_.Pixel(4, 7), clWhite);
}

TEST_F(SmoothPainterTest, HalfPixelOffsetCoversWholePixels) {
  SmoothPainter painter(surface_);
  painter.SetHalfPixelOffset(true);
  painter.FillRectangle(MakeArgb(255, 0, 0, 255), {2, 2, 3, 2});
  EXPECT_EQ(testing::PixelMap(surface_, {1, 1, 6, 5}, {{clWhite, '.'}, {clBlue, 'b'}}),
            (std::vector<std::string>{".....", ".bbb.", ".bbb.", ".....",}));
}

TEST_F(SmoothPainterTest, OnePixelLineOnWholeCoordinatesFillsOneRow) {
  SmoothPainter painter(surface_);
  painter.DrawLine(MakeArgb(255, 0, 0, 0), 1, {2, 5}, {12, 5});
  for (int x = 3; x < 12; ++x) {
    EXPECT_EQ(surface_.Pixel(x, 5), clBlack) << x;
    EXPECT_EQ(surface_.Pixel(x, 4), clWhite) << x;
    EXPECT_EQ(surface_.Pixel(x, 6), clWhite) << x;
  }
}

TEST_F(SmoothPainterTest, RoundRectCornersAreAntiAliased) {
  SmoothPainter painter(surface_);
  painter.SetHalfPixelOffset(true);
  painter.FillRoundRect(MakeArgb(255, 0, 0, 255), {0, 0, 20, 20}, 10, 10);
  // Corner circle: centre (5, 5), radius 5. Pixel (0, 0) lies wholly outside it, (1, 1) is crossed by
  // it (the circle passes (1.46, 1.46)), (5, 5) and the edge middles are wholly inside.
  EXPECT_EQ(surface_.Pixel(0, 0), clWhite);
  EXPECT_EQ(surface_.Pixel(19, 19), clWhite);
  EXPECT_EQ(surface_.Pixel(5, 5), clBlue);
  EXPECT_EQ(surface_.Pixel(10, 0), clBlue);
  EXPECT_EQ(surface_.Pixel(0, 10), clBlue);
  EXPECT_EQ(surface_.Pixel(20, 10), clWhite);
  TColor crossed = surface_.Pixel(1, 1);
  EXPECT_EQ(GetBValue(crossed), 255);
  EXPECT_GT(GetRValue(crossed), 0);
  EXPECT_LT(GetRValue(crossed), 255);
  TColor opposite = surface_.Pixel(18, 18);  // the opposite corner mirrors it
  EXPECT_EQ(GetBValue(opposite), 255);
  EXPECT_NEAR(GetRValue(opposite), GetRValue(crossed), 8);
}

TEST_F(SmoothPainterTest, OutlineLeavesTheInsideAlone) {
  SmoothPainter painter(surface_);
  painter.DrawRoundRect(MakeArgb(255, 255, 0, 0), 1, {2, 2, 16, 12}, 6, 6);
  EXPECT_EQ(surface_.Pixel(10, 2), clRed);   // top edge on row 2
  EXPECT_EQ(surface_.Pixel(10, 14), clRed);  // bottom edge on row 2 + 12
  EXPECT_EQ(surface_.Pixel(2, 8), clRed);
  EXPECT_EQ(surface_.Pixel(10, 8), clWhite);
  EXPECT_EQ(surface_.Pixel(2, 2), clWhite);  // cut off by the rounded corner
}

TEST_F(SmoothPainterTest, PaintsInsideACanvasOriginAndClip) {
  TCanvas canvas(surface_);
  canvas.SetOrigin({10, 10});
  canvas.IntersectClipRect({0, 0, 5, 5});
  SmoothPainter painter(canvas);
  painter.FillEllipse(MakeArgb(255, 0, 255, 0), {-30, -30, 60, 60});
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      bool inside = x >= 10 && x < 15 && y >= 10 && y < 15;
      EXPECT_EQ(surface_.Pixel(x, y), inside ? clLime : clWhite) << x << "," << y;
    }
  }
}

TEST_F(SmoothPainterTest, PathsJoinArcsAndLinesIntoOneFigure) {
  // A half disc: the arc from 180 to 360 degrees over the top, closed by its diameter.
  SmoothPath path;
  path.AddArc({2, 2, 16, 16}, 180, 180);
  path.CloseFigure();
  SmoothPainter painter(surface_);
  painter.SetHalfPixelOffset(true);
  painter.Fill(path, MakeArgb(255, 0, 0, 0));
  EXPECT_EQ(surface_.Pixel(10, 6), clBlack);   // above the diameter (y = 10)
  EXPECT_EQ(surface_.Pixel(10, 12), clWhite);  // below it
  EXPECT_EQ(surface_.Pixel(3, 3), clWhite);    // outside the circle
}

}  // namespace
}  // namespace vcl
