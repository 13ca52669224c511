#include "vcl/controls/scroll_bar_parts.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

// Thumbs worked out by hand: the track is the bar less two 17-pixel arrows; the thumb is
// track * page / range long (at least 8), or 17 when not proportional, and starts (track - thumb) * position / (range - page) in.
TEST(ScrollBarPartsTest, TheThumbShowsThePageAndFollowsThePosition) {
  struct Case {
    TRect bar;
    TScrollBarKind kind;
    int range, page, position;
    TRect thumb;
    bool proportional = true;
  } cases[] = {
      // Track 17..83 (66 long), thumb 66 * 100 / 280 = 23, free 43 over 180 positions.
      {{83, 0, 100, 100}, sbVertical, 280, 100, 0, {83, 17, 100, 40}},
      {{83, 0, 100, 100}, sbVertical, 280, 100, 90, {83, 38, 100, 61}},  // 43 * 90 / 180 = 21
      {{83, 0, 100, 100}, sbVertical, 280, 100, 180, {83, 60, 100, 83}},
      {{83, 0, 100, 100}, sbVertical, 280, 100, 500, {83, 60, 100, 83}},  // beyond the end: kept there
      // A page far smaller than the range keeps the thumb 8 long.
      {{83, 0, 100, 100}, sbVertical, 10000, 100, 9900, {83, 75, 100, 83}},
      // Horizontal, track 17..66 (49 long), thumb 49 * 83 / 200 = 20, free 29 over 117 positions.
      {{0, 83, 83, 100}, sbHorizontal, 200, 83, 58, {31, 83, 51, 100}},
      {{0, 83, 83, 100}, sbHorizontal, 200, 83, 117, {46, 83, 66, 100}},
      // Not proportional: 17 long whatever the page, free 49 over 180 positions (49 * 90 / 180 = 24).
      {{83, 0, 100, 100}, sbVertical, 280, 100, 0, {83, 17, 100, 34}, false},
      {{83, 0, 100, 100}, sbVertical, 280, 100, 90, {83, 41, 100, 58}, false},
      {{83, 0, 100, 100}, sbVertical, 10000, 100, 9900, {83, 66, 100, 83}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutScrollBar(c.bar, c.kind, c.range, c.page, c.position, c.proportional).thumb, c.thumb)
        << c.range << "/" << c.page << " at " << c.position << (c.proportional ? "" : " fixed");
  }
}

TEST(ScrollBarPartsTest, ArrowsSitAtTheEndsAndShareAShortBar) {
  TScrollBarParts parts = LayOutScrollBar({10, 50, 110, 67}, sbHorizontal, 300, 100, 0);
  EXPECT_EQ(parts.lowArrow, (TRect{10, 50, 27, 67}));
  EXPECT_EQ(parts.highArrow, (TRect{93, 50, 110, 67}));
  EXPECT_EQ(parts.track, (TRect{27, 50, 93, 67}));

  // Twenty pixels: two 10-pixel arrows and no room for a thumb.
  parts = LayOutScrollBar({0, 0, 17, 20}, sbVertical, 50, 10, 0);
  EXPECT_EQ(parts.lowArrow, (TRect{0, 0, 17, 10}));
  EXPECT_EQ(parts.highArrow, (TRect{0, 10, 17, 20}));
  EXPECT_TRUE(parts.thumb.IsEmpty());
  // Nothing to scroll: no thumb either.
  EXPECT_TRUE(LayOutScrollBar({83, 0, 100, 100}, sbVertical, 100, 100, 0).thumb.IsEmpty());
}

// Track 17..83, thumb 38..61 (range 280, page 100, position 90), as above.
TEST(ScrollBarPartsTest, APressMapsToItsCodeAndADraggedThumbToAPosition) {
  TScrollBarParts parts = LayOutScrollBar({83, 0, 100, 100}, sbVertical, 280, 100, 90);
  struct Press {
    TPoint p;
    TScrollCode code;
  } presses[] = {
      {{90, 5}, scLineUp},    {{90, 95}, scLineDown}, {{90, 20}, scPageUp},
      {{90, 70}, scPageDown}, {{90, 50}, scEndScroll}, {{50, 50}, scEndScroll},
  };
  for (const Press& press : presses) {
    EXPECT_EQ(ScrollCodeAt(parts, sbVertical, press.p), press.code) << press.p.X << "," << press.p.Y;
  }
  // 43 free pixels for 180 positions, rounded to the nearest; kept on the track.
  struct Drag {
    int thumbStart, position;
  } drags[] = {{17, 0}, {38, 88}, {60, 180}, {0, 0}, {100, 180}};
  for (const Drag& drag : drags) {
    EXPECT_EQ(PositionAtThumb(parts, sbVertical, 280, 100, drag.thumbStart), drag.position) << drag.thumbStart;
  }
  // A horizontal bar reads along x: left of the thumb is a page back.
  TScrollBarParts horz = LayOutScrollBar({0, 83, 83, 100}, sbHorizontal, 200, 83, 117);  // thumb 46..66
  EXPECT_EQ(ScrollCodeAt(horz, sbHorizontal, {30, 90}), scPageUp);
  EXPECT_EQ(PositionAtThumb(horz, sbHorizontal, 200, 83, 31), 56);  // 14 of 29 free pixels for 117
}

}  // namespace
}  // namespace vcl
