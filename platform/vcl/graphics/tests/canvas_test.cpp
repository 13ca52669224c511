/*
 * Checks a canvas pixel by pixel on a surface small enough to write the expected result out in
 * full. A test draws through canvas_ and then reads surface_, either as a set of the pixels that
 * are no longer white or as rows of letters. Pen, brush, origin and clip stay on the canvas from
 * one call to the next, so a test that draws several shapes sets what it needs before each one.
 * Rectangles leave out their right and bottom edges throughout, and lines their end point.
 */
#include "vcl/graphics/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "vcl/graphics/tests/pixel_map.h"

namespace vcl {
namespace {

using testing::PixelMap;
using Pixels = std::set<std::pair<int, int>>;

// The canvas is constructed on the surface, so surface_ has to stay declared above canvas_:
// members are initialised in the order of their declaration. The surface starts out white, which
// is the colour both helpers take as unpainted.
class CanvasTest : public ::testing::Test {
protected:
  CanvasTest() : surface_(16, 12), canvas_(surface_) { surface_.Clear(clWhite); }

  // Every pixel that is no longer white.
  Pixels Painted() const {
    Pixels painted;
    for (int y = 0; y < surface_.Height(); ++y) {
      for (int x = 0; x < surface_.Width(); ++x) {
        // A pixel painted white counts as unpainted here, so tests that use this set draw in other
        // colours.
        if (surface_.Pixel(x, y) != clWhite) {
          painted.insert({x, y});
        }
      }
    }
    return painted;
  }

  std::vector<std::string> Map(const TRect& area) const {
    return PixelMap(surface_, area, {{clWhite, '.'}, {clRed, 'p'}, {clBlue, 'b'}, {clYellow, 'y'}});
  }

  Surface surface_;
  TCanvas canvas_;
};

// The pen still moves to the end point that is not painted. A following LineTo starts by painting
// that point, so joined lines cover their joint once. A line from a point to itself paints
// nothing, as the last case shows.
TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint) {
  struct Case {
    TPoint from, to;
    Pixels expected;
  } cases[] = {
      {{2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
      {{1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {{6, 4}, {2, 0}, {{6, 4}, {5, 3}, {4, 2}, {3, 1}}},
      // Halfway between two rows the upper pixel is taken, whichever way the line runs.
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
      {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
      {{5, 5}, {5, 5}, {}},
  };
  for (const Case& c : cases) {
    // All cases share one surface, so without this the set would also hold the pixels of the lines
    // before.
    surface_.Clear(clWhite);
    canvas_.Pen().SetColor(clRed);
    canvas_.MoveTo(c.from.X, c.from.Y);
    canvas_.LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Painted(), c.expected) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
    EXPECT_EQ(canvas_.PenPos(), c.to);
  }
}

// Lines that run past the surface paint the same pixels inside it as on a surface large enough for the
// whole line, dash pattern included; lines across the whole int range cost only the visible part.
TEST_F(CanvasTest, LinesPastTheSurfaceAreClippedWithTheirPixelsAndDashes) {
  // The last two cases miss the surface altogether: one ends at x = -2, the other runs down x =
  // 16, one column past the last. Both maps must then be blank.
  struct Case {
    TPoint from, to;
    TPenStyle style;
  } cases[] = {
      {{-40, 3}, {50, 9}, TPenStyle::psSolid},   {{50, 9}, {-40, 3}, TPenStyle::psDash},
      {{7, -30}, {2, 40}, TPenStyle::psDot},     {{2, 40}, {7, -30}, TPenStyle::psDashDot},
      {{-20, -20}, {40, 40}, TPenStyle::psDash}, {{30, -10}, {-10, 30}, TPenStyle::psSolid},
      {{-9, -1}, {30, 12}, TPenStyle::psDot},    {{-5, 20}, {40, 25}, TPenStyle::psSolid},
      {{-30, 6}, {-2, 6}, TPenStyle::psSolid},   {{16, 0}, {16, 40}, TPenStyle::psSolid},
  };
  // With 100 added, the coordinates of the cases run from 60 to 150, so every line lies wholly
  // within the 300 x 300 surface and is drawn there without being cut.
  const int shift = 100;  // the large surface holds the small one at (shift, shift)
  Surface large(300, 300);
  TCanvas whole(large);
  for (const Case& c : cases) {
    surface_.Clear(clWhite);
    large.Clear(clWhite);
    // The same line is drawn twice, once cut by the small surface and once whole. A dash pattern
    // that started at the surface's edge instead of at the line's start would give a different
    // map.
    for (TCanvas* canvas : {&canvas_, &whole}) {
      TPoint offset = canvas == &whole ? TPoint{shift, shift} : TPoint{};
      canvas->Pen().SetColor(clRed);
      canvas->Pen().SetStyle(c.style);
      canvas->MoveTo(c.from.X + offset.X, c.from.Y + offset.Y);
      canvas->LineTo(c.to.X + offset.X, c.to.Y + offset.Y);
    }
    auto inside = PixelMap(large, {shift, shift, shift + 16, shift + 12}, {{clWhite, '.'}, {clRed, 'p'}});
    EXPECT_EQ(Map({0, 0, 16, 12}), inside) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
  }

  // The pen is still red from the loop; only its style has to be certain, as gaps would break the
  // full row and column expected below.
  surface_.Clear(clWhite);
  canvas_.Pen().SetStyle(TPenStyle::psSolid);
  // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so differences taken in int
  // would overflow. At x = 0 half the way is done and y = 3 + 6 / 2 = 6; the next 15 columns
  // change that by far less than half a pixel.
  canvas_.MoveTo(-2000000000, 3);
  canvas_.LineTo(2000000000, 9);  // y = 6 all across the surface
  canvas_.MoveTo(5, 2000000000);
  canvas_.LineTo(9, -2000000000);  // x = 7 all down
  Pixels expected;
  // One loop serves both lines: the row needs 16 pixels, the column 12. From i = 12 on, min keeps
  // y at 11, and the set drops the repeats as well as the crossing at (7, 6).
  for (int i = 0; i < 16; ++i) {
    expected.insert({i, 6});
    expected.insert({7, std::min(i, 11)});
  }
  EXPECT_EQ(Painted(), expected);
}

// A dot is three pixels and a gap three. Of the 11 pixels, 0 to 2 are pen, 3 to 5 brush, 6 to 8
// pen, 9 and 10 brush; x = 11 is the end point and stays white. With a clear brush the gaps keep
// what was beneath.
TEST_F(CanvasTest, DottedLinesFillTheirGapsWithASolidBrush) {
  canvas_.Pen().SetColor(clRed);
  canvas_.Pen().SetStyle(TPenStyle::psDot);
  canvas_.Brush().SetColor(clYellow);
  canvas_.MoveTo(0, 0);
  canvas_.LineTo(11, 0);
  canvas_.Brush().SetStyle(TBrushStyle::bsClear);
  canvas_.MoveTo(0, 1);
  canvas_.LineTo(11, 1);
  EXPECT_EQ(Map({0, 0, 12, 2}), (std::vector<std::string>{"pppyyypppyy.", "ppp...ppp..."}));
}

// Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4, with the pen on the outermost
// pixels and the brush within. FrameRect leaves its inside alone. Without a pen, Rectangle(8, 7,
// 12, 10) fills columns 8 to 10 and rows 7 and 8, not up to 11 and 9.
TEST_F(CanvasTest, RectangleFillRectAndFrameRect) {
  canvas_.Pen().SetColor(clRed);
  canvas_.Brush().SetColor(clBlue);
  canvas_.Rectangle(1, 1, 6, 5);
  canvas_.Brush().SetColor(clYellow);
  canvas_.FrameRect({8, 1, 13, 5});  // the brush colour, not the pen's
  canvas_.Brush().SetColor(clBlue);
  canvas_.FillRect({1, 7, 4, 9});
  canvas_.Pen().SetStyle(TPenStyle::psClear);
  canvas_.Rectangle(8, 7, 12, 10);  // without a pen one pixel less to the right and bottom
  EXPECT_EQ(Map({0, 0, 14, 11}), (std::vector<std::string>{
                                      "..............",
                                      ".ppppp..yyyyy.",
                                      ".pbbbp..y...y.",
                                      ".pbbbp..y...y.",
                                      ".ppppp..yyyyy.",
                                      "..............",
                                      "..............",
                                      ".bbb....bbb...",
                                      ".bbb....bbb...",
                                      "..............",
                                      "..............",
                                  }));
}

// FillRect and FrameRect both paint with the brush, so a clear one makes them do nothing even over
// the whole surface. Rectangle still draws its outline with the pen: eight pixels, with the centre
// (1, 1) left white.
TEST_F(CanvasTest, ClearBrushFillsNothing) {
  canvas_.Brush().SetStyle(TBrushStyle::bsClear);
  canvas_.Pen().SetColor(clRed);
  canvas_.FillRect({0, 0, 16, 12});
  canvas_.FrameRect({0, 0, 16, 12});
  canvas_.Rectangle(0, 0, 3, 3);
  EXPECT_EQ(Painted(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

// The outline does not spread beyond the rectangle's bounds. Of the 6 x 6 pixels at (1, 1) a pen
// of width 2 takes two on each side, which leaves 2 x 2 for the brush.
TEST_F(CanvasTest, WidePenOutlinesGrowInwards) {
  canvas_.Pen().SetColor(clRed);
  canvas_.Pen().SetWidth(2);
  canvas_.Brush().SetColor(clBlue);
  canvas_.Rectangle(1, 1, 7, 7);
  EXPECT_EQ(Map({0, 0, 8, 8}), (std::vector<std::string>{
                                   "........",
                                   ".pppppp.",
                                   ".pppppp.",
                                   ".ppbbpp.",
                                   ".ppbbpp.",
                                   ".pppppp.",
                                   ".pppppp.",
                                   "........",
                               }));
}

// Both shapes stay within the bounds a rectangle would have: the round rectangle in columns 1 to
// 10, the ellipse in columns 1 to 9 and rows 1 to 7. A corner ellipse of 4 x 4 takes just one
// pixel off each corner.
TEST_F(CanvasTest, RoundRectAndEllipseShapes) {
  canvas_.Pen().SetColor(clRed);
  canvas_.Brush().SetColor(clBlue);
  canvas_.RoundRect(1, 1, 11, 9, 4, 4);
  EXPECT_EQ(Map({0, 0, 12, 10}), (std::vector<std::string>{
                                     "............",
                                     "..pppppppp..",
                                     ".pbbbbbbbbp.",
                                     ".pbbbbbbbbp.",
                                     ".pbbbbbbbbp.",
                                     ".pbbbbbbbbp.",
                                     ".pbbbbbbbbp.",
                                     ".pbbbbbbbbp.",
                                     "..pppppppp..",
                                     "............",
                                 }));
  surface_.Clear(clWhite);
  canvas_.Ellipse(1, 1, 10, 8);
  EXPECT_EQ(Map({0, 0, 11, 9}), (std::vector<std::string>{
                                    "...........",
                                    "...ppppp...",
                                    "..pbbbbbp..",
                                    ".pbbbbbbbp.",
                                    ".pbbbbbbbp.",
                                    ".pbbbbbbbp.",
                                    "..pbbbbbp..",
                                    "...ppppp...",
                                    "...........",
                                }));
}

TEST_F(CanvasTest, PolygonIsFilledAndOutlinedThroughItsVertices) {
  canvas_.Pen().SetColor(clRed);
  canvas_.Brush().SetColor(clBlue);
  std::vector<TPoint> triangle = {{1, 1}, {7, 1}, {1, 7}};
  // The last vertex is joined to the first, which draws the left column. Each side paints its own
  // starting vertex, so all three corners appear although every line leaves out its end.
  canvas_.Polygon(triangle);
  EXPECT_EQ(Map({0, 0, 9, 9}), (std::vector<std::string>{
                                   ".........",
                                   ".ppppppp.",
                                   ".pbbbbp..",
                                   ".pbbbp...",
                                   ".pbbp....",
                                   ".pbp.....",
                                   ".pp......",
                                   ".p.......",
                                   ".........",
                               }));
  surface_.Clear(clWhite);
  canvas_.MoveTo(9, 9);
  // Unlike the polygon, a polyline is not closed: (1, 7) is the end of the last line and stays
  // white. The pen position is set beforehand to a point off the triangle so that any move would
  // show.
  canvas_.Polyline(triangle);  // the last point is left out and the pen stays
  EXPECT_EQ(Painted().count({1, 7}), 0u);
  EXPECT_EQ(Painted().size(), 12u);  // 6 along the top, 6 down the diagonal
  EXPECT_EQ(canvas_.PenPos(), (TPoint{9, 9}));
}

TEST_F(CanvasTest, PixelsReadBackAndInvalidOutside) {
  canvas_.SetPixel(3, 4, clRed);
  EXPECT_EQ(canvas_.Pixel(3, 4), clRed);
  EXPECT_EQ(canvas_.Pixel(4, 4), clWhite);
  EXPECT_EQ(canvas_.Pixel(16, 0), CLR_INVALID);
  EXPECT_EQ(canvas_.Pixel(-1, 0), CLR_INVALID);
  // The clip ends before column 3 and row 3, so (3, 4) can no longer be read although its pixel is
  // still red on the surface.
  canvas_.IntersectClipRect({0, 0, 3, 3});
  EXPECT_EQ(canvas_.Pixel(3, 4), CLR_INVALID);
}

// Origins add up and clips intersect. The parent's clip is (2, 1) to (12, 9) on the surface. The
// child's origin is (7, 4), and its clip of 20 x 3 would reach x = 27 but is cut at 12, which is 5
// in the child's own coordinates.
TEST_F(CanvasTest, ChildAtAnOffsetCannotPaintOutsideItsClip) {
  canvas_.Brush().SetColor(clBlue);
  {
    // The state object puts origin, clip and brush back when its scope ends, so the nested blocks
    // are part of the test: the checks after each closing brace see what was restored.
    TCanvasState parent(canvas_);
    canvas_.MoveOrigin(2, 1);
    canvas_.IntersectClipRect({0, 0, 10, 8});
    {
      TCanvasState child(canvas_);
      canvas_.MoveOrigin(5, 3);
      canvas_.IntersectClipRect({0, 0, 20, 3});  // wider than its parent allows
      EXPECT_EQ(canvas_.ClipRect(), (TRect{0, 0, 5, 3}));
      canvas_.Brush().SetColor(clYellow);
      canvas_.FillRect({-100, -100, 100, 100});
      // This is (6, 4) on the surface, one column left of the child's clip, and must stay white.
      canvas_.SetPixel(-1, 0, clRed);
      canvas_.Pen().SetColor(clRed);
      canvas_.MoveTo(-3, 1);
      canvas_.LineTo(20, 1);
    }
    EXPECT_EQ(canvas_.Origin(), (TPoint{2, 1}));
    EXPECT_EQ(canvas_.Brush().Color(), clBlue);
    // Shows that the parent's origin and brush are in use again: the one blue pixel lands at (2,
    // 1) on the surface.
    canvas_.FillRect({0, 0, 1, 1});
  }
  EXPECT_EQ(canvas_.ClipRect(), (TRect{0, 0, 16, 12}));
  EXPECT_EQ(Map({0, 0, 14, 9}), (std::vector<std::string>{
                                    "..............",
                                    "..b...........",
                                    "..............",
                                    "..............",
                                    ".......yyyyy..",
                                    ".......ppppp..",
                                    ".......yyyyy..",
                                    "..............",
                                    "..............",
                                }));
}

TEST_F(CanvasTest, DrawCompositesAndStretches) {
  Surface image(2, 2);
  image.SetArgb(0, 0, 0x80FF0000u);  // half-transparent red
  image.SetArgb(1, 0, 0xFF0000FFu);
  image.SetArgb(0, 1, 0x00000000u);  // fully transparent
  image.SetArgb(1, 1, 0xFFFFFF00u);
  canvas_.Draw(1, 1, image);
  // 50% red over white: 255, 255 * (1 - 128/255) = 127 for green and blue.
  EXPECT_EQ(surface_.Pixel(1, 1), RGB(255, 127, 127));
  EXPECT_EQ(surface_.Pixel(2, 1), clBlue);
  EXPECT_EQ(surface_.Pixel(1, 2), clWhite);
  EXPECT_EQ(surface_.Pixel(2, 2), clYellow);
  EXPECT_EQ(surface_.Pixel(3, 1), clWhite);

  // The two pixels that were not opaque are made so, as a blended colour would have no letter in
  // the map. Stretched from 2 x 2 to 4 x 4, each pixel becomes a block of 2 x 2 without mixing at
  // the borders.
  image.SetArgb(0, 0, 0xFFFF0000u);
  image.SetArgb(0, 1, 0xFFFFFF00u);
  canvas_.StretchDraw({6, 0, 10, 4}, image);
  EXPECT_EQ(Map({6, 0, 10, 4}), (std::vector<std::string>{"ppbb", "ppbb", "yyyy", "yyyy"}));
}

TEST_F(CanvasTest, CopyRectTakesPixelsFromAnotherCanvasAndWithinOne) {
  Surface other(4, 4);
  other.Clear(clRed);
  other.SetPixel(3, 3, clBlue);
  TCanvas source(other);
  source.SetOrigin({-2, -2});  // source coordinates (2, 2) .. (6, 6) cover the whole image
  // With the origin at (-2, -2), source point (4, 4) is pixel (2, 2) of the image. The copy takes
  // its lower right quarter, whose last pixel is the blue one.
  canvas_.CopyRect({0, 0, 2, 2}, source, {4, 4, 6, 6});
  EXPECT_EQ(Map({0, 0, 3, 3}), (std::vector<std::string>{"pp.", "pb.", "..."}));
  // The blue pixel at (1, 1) has to arrive at (2, 2), yet (1, 1) is itself overwritten with red
  // from (0, 0). A copy made in place from the top left would read that red instead.
  canvas_.CopyRect({1, 1, 3, 3}, canvas_, {0, 0, 2, 2});  // overlapping, reads the old pixels
  EXPECT_EQ(Map({0, 0, 4, 4}), (std::vector<std::string>{"pp..", "ppp.", ".pb.", "...."}));
}

// Reading differs from drawing: without a surface Pixel answers CLR_INVALID, as it does outside
// the clip, while the drawing calls throw.
TEST(Canvas, DrawingWithoutASurfaceFails) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_THROW(canvas.LineTo(1, 1), ECanvasError);
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), ECanvasError);
  EXPECT_THROW(canvas.TextOut(0, 0, "a"), ECanvasError);
  EXPECT_EQ(canvas.Pixel(0, 0), CLR_INVALID);
}

}  // namespace
}  // namespace vcl
