// The notice board's pager, running numbers, fitted titles and dates.

#include <gtest/gtest.h>

#include "velquor/home/homepage/notice_pager.h"

namespace velquor {
namespace {

// Reads the page number of every label, including those that are not visible.
std::vector<int> Tags(const NoticePager& pager) {
  std::vector<int> tags;
  for (int i = 0; i < kNoticePageLabels; ++i) tags.push_back(pager.Tag(i));
  return tags;
}

std::vector<bool> Visible(const NoticePager& pager) {
  std::vector<bool> visible;
  for (int i = 0; i < kNoticePageLabels; ++i) visible.push_back(pager.LabelVisible(i));
  return visible;
}

// 12 notices at 5 a page need 3 pages. They fit on the six labels, so there is nothing to shift to
// and both arrows are off.
TEST(NoticePagerTest, TwelveNoticesGiveThreePages) {
  NoticePager pager;
  pager.SetTotal(12, 5);
  EXPECT_EQ(pager.PageCount(), 3);
  EXPECT_EQ(Visible(pager), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_FALSE(pager.RightEnabled());
  EXPECT_FALSE(pager.LeftEnabled());
}

// 40 notices make 8 pages for six labels. The labels move one page at a time, from 1-6 to 2-7 to
// 3-8, and the right arrow goes off once the last label shows page 8.
TEST(NoticePagerTest, FortyNoticesShiftTwiceToTheLastPages) {
  NoticePager pager;
  pager.SetTotal(40, 5);
  EXPECT_EQ(pager.PageCount(), 8);
  EXPECT_TRUE(pager.RightEnabled());
  pager.ShiftRight();
  EXPECT_TRUE(pager.RightEnabled());
  EXPECT_TRUE(pager.LeftEnabled());
  pager.ShiftRight();
  EXPECT_EQ(Tags(pager), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(pager.RightEnabled());
  pager.ShiftLeft();
  EXPECT_EQ(Tags(pager), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(pager.RightEnabled());
  EXPECT_TRUE(pager.LeftEnabled());
}

TEST(NoticePagerTest, LeftAtTheFirstPageOnlyDisablesItself) {
  NoticePager pager;
  pager.SetTotal(40, 5);
  pager.ShiftLeft();
  EXPECT_EQ(Tags(pager), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(pager.LeftEnabled());
  EXPECT_TRUE(pager.RightEnabled());
  NoticePager empty;
  empty.SetTotal(0, 5);
  EXPECT_EQ(empty.PageCount(), 0);
  // The first label stays visible even with no pages at all.
  EXPECT_TRUE(empty.LabelVisible(0));
  EXPECT_FALSE(empty.LabelVisible(1));
}

TEST(NoticePagerTest, RunningNumbersTitlesAndDates) {
  // Index on the page, page number and page size: (2 - 1) * 5 + 0 + 1 = 6, and below (3 - 1) * 5 +
  // 4 + 1 = 15.
  EXPECT_EQ(NoticeRunningNumber(0, 2, 5), 6);
  EXPECT_EQ(NoticeRunningNumber(4, 3, 5), 15);
  // Ten pixels a character (ASCII and CJK alike, as UTF-8 bytes would not be).
  auto width = [](const std::string& text) {
    int characters = 0;
    // UTF-8 continuation bytes have 10 as their top bits, so counting the other bytes counts
    // characters.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    return characters * 10;
  };
  EXPECT_EQ(FitNoticeTitle("关于社保费的通知", 110, width), "关于社保费的通知");  // 8 + 3 characters fit
  EXPECT_EQ(FitNoticeTitle("关于社保费的通知", 100, width), "关于社保费的通知...");  // 80 fits, "..." added
  // Five characters take 50 of the 55 pixels and a sixth would need 60. The dots are added on top
  // of the limit, not fitted into it.
  EXPECT_EQ(FitNoticeTitle("关于社保费的通知", 55, width), "关于社保费...");
  EXPECT_EQ(NoticeDateText("2026-12-15 08:30:00"), "【2026-12-15】");
  // A text shorter than a full date is kept whole inside the brackets.
  EXPECT_EQ(NoticeDateText("2026-12"), "【2026-12】");
}

}  // namespace
}  // namespace velquor
