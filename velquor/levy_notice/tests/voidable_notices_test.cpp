// The voidable notices' display as its walk goes: a line already shown lets the scan pass other notices
// to fetch its notice's later lines, keys compared without regard to case, the filters tested on the line
// that starts a notice; compact periods and dates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velquor/levy_notice/voidable_notices.h"

namespace velquor {
namespace {

nlohmann::json Line(const std::string& zjtzlsh, const std::string& sbywxtbm, const std::string& agency,
                    const std::string& unit) {
  return {{"zjtzlsh", zjtzlsh}, {"sbywxtbm", sbywxtbm}, {"sbjbjgDm", agency}, {"dwbh", unit}};
}

TEST(VoidableNoticesTest, LinesOfANoticeGoTogether) {
  const nlohmann::json lines = {Line("N1", "S1", "A", "U1"), Line("N2", "S1", "A", "U2"), Line("n1", "s1", "A", "U1"),
                                Line("N1", "S2", "B", "U1"), Line("N2", "S1", "a", "U2")};
  EXPECT_EQ(ArrangeNotices(lines, "", ""), (std::vector<size_t>{0, 1, 2, 3, 4}));
  // Same serial number, other system code: another notice.
  EXPECT_FALSE(SameNotice(lines[0], lines[3]));
  EXPECT_TRUE(SameNotice(lines[0], lines[2]));
  EXPECT_EQ(ArrangeNotices(lines, "a", ""), (std::vector<size_t>{0, 1, 2, 4}));
  EXPECT_EQ(ArrangeNotices(lines, "B", "U1"), (std::vector<size_t>{3}));
  EXPECT_EQ(ArrangeNotices(lines, "B", "U2"), (std::vector<size_t>{}));
  EXPECT_EQ(ArrangeNotices(lines, "", "u1"), (std::vector<size_t>{}));  // unit numbers exactly

  // Two lines of N1 shown together fetch its later third line past N2.
  const nlohmann::json split = {Line("N1", "S1", "A", "U1"), Line("N1", "S1", "A", "U1"), Line("N2", "S1", "A", "U1"),
                                Line("n1", "S1", "A", "U1")};
  EXPECT_EQ(ArrangeNotices(split, "", ""), (std::vector<size_t>{0, 1, 3, 2}));
  // A passing line brings its notice's lines that the filter alone would leave out.
  const nlohmann::json mixed = {Line("N1", "S1", "X", "U1"), Line("N2", "S1", "Y", "U1"), Line("N1", "S1", "Y", "U1")};
  EXPECT_EQ(ArrangeNotices(mixed, "Y", ""), (std::vector<size_t>{1, 0, 2}));
}

TEST(VoidableNoticesTest, CompactPeriodsDatesAndAmounts) {
  EXPECT_EQ(PeriodText("202611"), "2026-11");
  EXPECT_EQ(PeriodText("2026"), "2026-");
  EXPECT_EQ(PeriodText(""), "-");
  EXPECT_EQ(DateText("20261105"), "2026-11-05");
  EXPECT_EQ(DateText("202611"), "2026-11-");
  EXPECT_EQ(DateText(""), "--");
  EXPECT_EQ(ValidUntilText("20261231"), "2026-12-31");
  EXPECT_EQ(ValidUntilText(""), "");
  const nlohmann::json line = {{"a", "1234.5"}, {"b", "abc"}, {"c", "inf"}, {"d", 88}};
  EXPECT_EQ(NoticeAmount(line, "a"), "1,234.50");
  EXPECT_EQ(NoticeAmount(line, "b"), "0.00");
  EXPECT_EQ(NoticeAmount(line, "c"), "0.00");
  EXPECT_EQ(NoticeAmount(line, "d"), "88.00");
  EXPECT_EQ(NoticeAmount(line, "missing"), "0.00");
}

}  // namespace
}  // namespace velquor
