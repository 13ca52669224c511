#include "controls/control_msg_hint_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/utf8.h"

namespace controls::balloon {
namespace {

// A stand-in font: every character 10 pixels wide, except 'W' (50) and 'i' (0).
int FakeWidth(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size(); i += rtl::Utf8CharLength(text, i)) {
    width += text[i] == 'W' ? 50 : text[i] == 'i' ? 0 : 10;
  }
  return width;
}

TEST(BalloonLineBreakTest, TakeLineTakesCharactersWhileTheyFit) {
  struct Case {
    std::string text;
    int textWidth;
    std::string line, rest;
  } cases[] = {
      {"abcdef", 35, "abc", "def"},        // the fourth would make 40
      {"abci", 30, "abc", "i"},            // reaching the width exactly ends the line
      {"abi", 30, "abi", ""},              // below the width: taken
      {"中文字符", 20, "中文", "字符"},    // a multi-byte character counts as one
      {"Wab", 30, "", "Wab"},              // the first character alone is too wide
      {"", 30, "", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TakeLine(text, c.textWidth, FakeWidth), c.line) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(BalloonLineBreakTest, BreakLinesStopsAtACharacterThatFitsNowhere) {
  EXPECT_EQ(BreakLines("abcdefg", 30, FakeWidth), (std::vector<std::string>{"abc", "def", "g"}));
  EXPECT_EQ(BreakLines("abcdWxy", 30, FakeWidth), (std::vector<std::string>{"abc", "d"}));
  EXPECT_TRUE(BreakLines("Wabc", 30, FakeWidth).empty());
}

TEST(BalloonSizeTest, BubbleHeightAndLineTops) {
  // lines x height, 6 above and below, 4 between lines.
  EXPECT_EQ(BubbleHeight(1, 19), 31);
  EXPECT_EQ(BubbleHeight(3, 19), 77);
  EXPECT_EQ(BubbleHeight(0, 19), 12);
  EXPECT_EQ(LineTop(0, 1, 19), 6);
  EXPECT_EQ(LineTop(0, 3, 19), 6);
  EXPECT_EQ(LineTop(1, 3, 19), 29);
  EXPECT_EQ(LineTop(2, 3, 19), 48);  // directly under the second line (29 + 19)
  EXPECT_EQ(LineTop(1, 2, 19), 25);
}

TEST(BalloonSideTest, AboveOnlyWhenTheBubbleWouldLeaveTheScreenBelow) {
  struct Case {
    TArrowDirection fixed;
    int controlBottom, bubbleHeight, gap;
    TArrowDirection side;
  } cases[] = {
      {adDefault, 1000, 31, 0, adTop},      // 1038 fits in 1080
      {adDefault, 1042, 31, 0, adTop},      // exactly 1080
      {adDefault, 1043, 31, 0, adBottom},   // 1081
      {adDefault, 1030, 31, 20, adBottom},  // the gap counts
      {adBottom, 100, 31, 0, adBottom},     // a fixed direction is kept
      {adTop, 1070, 31, 0, adTop},
      {adLeft, 100, 31, 0, adLeft},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSide(c.fixed, 1080, c.controlBottom, c.bubbleHeight, c.gap), c.side)
        << int(c.fixed) << " " << c.controlBottom << " " << c.gap;
  }
}

TEST(BalloonPlacementTest, GapAndShiftFromTheOffsetWord) {
  BalloonOffset offset = SplitOffset(0x0A05);
  EXPECT_EQ(offset.Gap, 10);
  EXPECT_EQ(offset.Shift, 5);
  const vcl::TRect control{100, 200, 300, 230};
  struct Case {
    TArrowDirection side;
    vcl::TPoint place, follow;
  } cases[] = {
      {adTop, {95, 240}, {100, 240}},     // below: 230 + 10; following drops the shift
      {adBottom, {95, 152}, {95, 152}},   // above: 200 - 38 - 10
      {adLeft, {95, 152}, {95, 152}},     // no layout of its own: above
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePosition(c.side, control, 38, offset), c.place) << int(c.side);
    EXPECT_EQ(FollowPosition(c.side, control, 38, offset), c.follow) << int(c.side);
  }
}

}  // namespace
}  // namespace controls::balloon
