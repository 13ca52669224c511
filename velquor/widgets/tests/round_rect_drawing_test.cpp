// The rounded frames the views paint: outline and fill.

#include <gtest/gtest.h>

#include "vcl/graphics/smooth_painter.h"
#include "vcl/graphics/surface.h"
#include "velquor/widgets/round_rect_drawing.h"

namespace velquor {
namespace {

TEST(RoundRectDrawingTest, OutlineLeavesTheInsideAndTheCornersAndFillCoversTheInside) {
  const vcl::TRect rect{5, 5, 35, 25};
  vcl::Surface outline(40, 30);
  {
    vcl::SmoothPainter painter(outline);
    DrawRoundRectOutline(painter, 0x0000FF, rect, 10, 10);
  }
  EXPECT_EQ(outline.Pixel(20, 5), 0x0000FF);   // top edge
  EXPECT_EQ(outline.Pixel(35, 15), 0x0000FF);  // right edge
  EXPECT_NE(outline.Pixel(20, 15), 0x0000FF);  // inside
  EXPECT_NE(outline.Pixel(5, 5), 0x0000FF);    // the rounded corner
  vcl::Surface filled(40, 30);
  {
    vcl::SmoothPainter painter(filled);
    FillRoundRect(painter, 0x00FF00, rect, 10, 10, 1);
  }
  EXPECT_EQ(filled.Pixel(20, 15), 0x00FF00);
  EXPECT_NE(filled.Pixel(5, 5), 0x00FF00);
}

}  // namespace
}  // namespace velquor
