// The condition panel's frames: two outlines in the frame colour while expanded, one in the collapsed
// colour when collapsed, read from the pixels of a painted panel.

#include <gtest/gtest.h>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/tests/header_outlines.h"

namespace velquor {
namespace {

TEST(HeaderFrameTest, ExpandedPanelsHaveTwoFramesAndCollapsedOnesOne) {
  struct {
    bool expanded;
    int height;
    int outlines;  // horizontal edges crossed by a vertical line: two per frame
    int color;
    int otherColor;
  } const frameCases[] = {{true, 158, 4, kHeaderFrameColor, kCollapsedHeaderFrameColor},
                          {true, 126, 4, kHeaderFrameColor, kCollapsedHeaderFrameColor},
                          {false, 55, 2, kCollapsedHeaderFrameColor, kHeaderFrameColor}};
  const vcl::TRect label{674, 28, 758, 45};
  for (const auto& c : frameCases) {
    vcl::Surface surface(800, c.height);
    vcl::TCanvas canvas(surface);
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect({0, 0, 800, c.height});
    DrawHeaderFrame(canvas, c.expanded, label, {0, 0, 800, c.height});
    EXPECT_EQ(testing::HeaderOutlinesCrossed(surface, 400, c.color), c.outlines) << c.height;
    EXPECT_EQ(testing::HeaderOutlinesCrossed(surface, 400, c.otherColor), 0) << c.height;
    const HeaderFrames frames = HeaderFrameRects(c.expanded, label, {0, 0, 800, c.height});
    EXPECT_LT(frames.buttons.Top, label.Top);
    EXPECT_GT(frames.buttons.Bottom, label.Bottom);
    if (frames.hasConditions) {
      EXPECT_LT(frames.conditions.Bottom, c.height);
    }
  }
}

}  // namespace
}  // namespace velquor
