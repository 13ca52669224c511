// The count-down text: one number per tick, then the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/count_down_text.h"

namespace controls {
namespace {

// Text is read after a tick has returned true, so the tick that returns false ends the loop and
// adds nothing. The count-down is taken by reference and left run out, so a caller can go on to
// check its end state.
std::vector<std::string> RunOut(CountDownText& countDown) {
  std::vector<std::string> shown;
  while (countDown.Tick()) shown.push_back(countDown.Text());
  return shown;
}

TEST(CountDownTextTest, CountsFromTheSecondsToOneThenEnds) {
  CountDownText countDown("将在%d秒后获取", 10);
  std::vector<std::string> shown = RunOut(countDown);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), "将在10秒后获取");
  EXPECT_EQ(shown[1], "将在9秒后获取");
  EXPECT_EQ(shown.back(), "将在1秒后获取");
  EXPECT_EQ(countDown.SecondsLeft(), 0);
  // Ticking again after the end still answers false and doesn't start a new run.
  EXPECT_FALSE(countDown.Tick());
}

TEST(CountDownTextTest, NumberPositionIsWhereTheDirectiveStood) {
  CountDownText countDown("ab%dcd", 10);
  ASSERT_TRUE(countDown.Tick());
  EXPECT_EQ(countDown.Text(), "ab10cd");
  EXPECT_EQ(countDown.NumberStart(), 2);
  EXPECT_EQ(countDown.NumberLength(), 2);
  ASSERT_TRUE(countDown.Tick());
  EXPECT_EQ(countDown.NumberLength(), 1);
  // Two characters stand before the directive; in UTF-8 they take six bytes, so a byte offset
  // would be 6.
  EXPECT_EQ(CountDownText("剩余%d秒", 5).NumberStart(), 2);  // characters, not bytes
}

TEST(CountDownTextTest, FormatsThatDoNotTakeOneNumberAreShownAsWritten) {
  struct Case {
    const char* format;
    const char* shown;
  };
  for (const Case& c : {Case{"没有数字", "没有数字"}, Case{"%s秒", "%s秒"}, Case{"%d and %d", "%d and %d"},
                        Case{"100%", "100%"}}) {
    CountDownText countDown(c.format, 2);
    // The text is still shown once per tick: 2 seconds give the unchanged format twice.
    EXPECT_EQ(RunOut(countDown), (std::vector<std::string>{c.shown, c.shown})) << c.format;
  }
  CountDownText noDirective("无", 1);
  EXPECT_EQ(noDirective.NumberStart(), -1);
}

TEST(CountDownTextTest, NoSecondsEndAtOnce) {
  for (int seconds : {0, -3}) {
    CountDownText countDown("%d", seconds);
    EXPECT_FALSE(countDown.Tick()) << seconds;
    EXPECT_EQ(countDown.Text(), "");
  }
}

}  // namespace
}  // namespace controls
