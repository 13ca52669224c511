/*
 * Checks frame painting pixel by pixel on small white surfaces, and the inner rectangle each frame
 * style leaves. Draw turns the painted surface into rows of letters, so an expected frame reads as
 * a picture.
 */
#include "controls/frame_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/graphics/surface.h"

namespace controls {
namespace {

using Rows = std::vector<std::string>;

// The size must match the rectangle that paint uses. A '?' marks a colour no test expects.
Rows Draw(void (*paint)(vcl::TCanvas&), int w, int h) {
  vcl::Surface surface(w, h);
  surface.Clear(vcl::clWhite);
  vcl::TCanvas canvas(surface);
  paint(canvas);
  Rows rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      vcl::TColor c = surface.Pixel(x, y);
      row += c == vcl::clWhite ? '.' : c == vcl::clRed ? 'R' : c == vcl::clBlue ? 'B' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Right and bottom are exclusive: the bottom line lies in row 3 and takes the shared corner from
// the left side.
TEST(FrameDrawingTest, FrameSidesOnLeftAndBottomOnly) {
  EXPECT_EQ(Draw([](vcl::TCanvas& c) { DrawFrameSides(c, {0, 0, 5, 4}, vcl::clRed, sdLeft | sdBottom, vcl::clBlue); },
                 5, 4),
            (Rows{"R....", "R....", "R....", "BBBBB"}));
}

// Corners are cut only where two drawn sides meet: without a left side, the top starts at column
// 0.
TEST(FrameDrawingTest, RoundedFrameShortensSidesAndSetsDiagonals) {
  EXPECT_EQ(Draw([](vcl::TCanvas& c) { DrawRoundedFrame(c, {0, 0, 7, 6}, vcl::clRed, AllSides); }, 7, 6),
            (Rows{"..RRR..", ".R...R.", "R.....R", "R.....R", ".R...R.", "..RRR.."}));
  EXPECT_EQ(Draw([](vcl::TCanvas& c) { DrawRoundedFrame(c, {0, 0, 5, 4}, vcl::clRed, sdTop | sdRight); }, 5, 4),
            (Rows{"RRR..", "...R.", "....R", "....R"}));
}

TEST(FrameDrawingTest, InnerRectanglesPerStyle) {
  vcl::Surface surface(20, 20);
  vcl::TCanvas canvas(surface);
  struct Case {
    TFrameStyleEx style;
    int inset;
  };
  for (Case c : {Case{fsNone, 0}, {fsFlat, 1}, {fsGroove, 2}, {fsRaised, 2}, {fsStatus, 1}, {fsFlatBold, 2},
                 {fsFlatRounded, 2}}) {
    // Only drawn sides shrink the rectangle, so right and bottom stay at 20.
    EXPECT_EQ(DrawStyledFrame(canvas, {0, 0, 20, 20}, c.style, sdLeft | sdTop),
              (vcl::TRect{c.inset, c.inset, 20, 20}))
        << FrameStyleNames()[c.style];
    EXPECT_EQ(FrameStyleWidth(c.style, 1), c.inset);
  }
}

}  // namespace
}  // namespace controls
