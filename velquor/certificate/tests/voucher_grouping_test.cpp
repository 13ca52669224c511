// Which ticked fee lines share an electronic payment voucher: runs of one e-tax slip cut by treasury,
// office and account, at most 16 lines each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/certificate/voucher_grouping.h"

namespace velquor {
namespace {

using nlohmann::json;
using VoucherIndexes = std::vector<std::vector<size_t>>;

json GroupingLine(const std::string& slip, const std::string& account) {
  return {{"dzsphm", slip}, {"skgkDm", "GK01"}, {"zsjgDm", "14403050000"}, {"jkzh", account}};
}

TEST(VoucherGroupingTest, ARunIsCutWhereTheAccountChanges) {
  const struct {
    const char* name;
    std::vector<std::string> accounts;
    VoucherIndexes expected;
  } cases[] = {
      {"all agree", {"6222", "6222", "6222"}, {{0, 1, 2}}},
      {"the third differs", {"6222", "6222", "7333"}, {{0, 1}, {2}}},
      {"each differs from the one before", {"6222", "7333", "6222"}, {{0}, {1}, {2}}},
  };
  for (const auto& c : cases) {
    json lines = json::array();
    for (const auto& account : c.accounts) lines.push_back(GroupingLine("SLIP1", account));
    EXPECT_EQ(GroupVoucherLines(lines, {true, true, true}), c.expected) << c.name;
  }
}

TEST(VoucherGroupingTest, TwentyLinesOfOneRunMakeSixteenAndFour) {
  json lines = json::array();
  for (int i = 0; i < 20; ++i) lines.push_back(GroupingLine("SLIP1", "6222"));
  const VoucherIndexes vouchers = GroupVoucherLines(lines, std::vector<bool>(20, true));
  ASSERT_EQ(vouchers.size(), 2u);
  EXPECT_EQ(vouchers[0].size(), 16u);
  EXPECT_EQ(vouchers[0].front(), 0u);
  EXPECT_EQ(vouchers[1], (std::vector<size_t>{16, 17, 18, 19}));
}

TEST(VoucherGroupingTest, RunsAreSlipsWithoutRegardToCaseAndOnlyTickedRunsCount) {
  json lines = {GroupingLine("slip1", "6222"), GroupingLine("SLIP1", "6222"), GroupingLine("SLIP2", "6222"),
                GroupingLine("SLIP3", "6222"), GroupingLine("SLIP3", "6222"), GroupingLine("slip1", "6222")};
  lines[1]["jkzh"] = "6222";
  lines[1]["skgkDm"] = "gk01";  // keys agree without regard to case
  EXPECT_EQ(SlipRunLengths(lines), (std::vector<size_t>{2, 0, 1, 2, 0, 1}));
  // The slip that comes back later is a run of its own; an unticked run starts no voucher.
  EXPECT_EQ(GroupVoucherLines(lines, {true, true, false, true, true, true}), (VoucherIndexes{{0, 1}, {3, 4}, {5}}));
  EXPECT_TRUE(GroupVoucherLines(lines, std::vector<bool>(6, false)).empty());
  EXPECT_TRUE(GroupVoucherLines(json::array(), {}).empty());
}

// A service may write a code as a number: it reads as its JSON text, so it matches the same digits as text,
// and a line without the member matches only lines without it.
TEST(VoucherGroupingTest, NumbersReadAsTheirTextAndMissingMembersAsEmpty) {
  json lines = {GroupingLine("SLIP1", "6222"), GroupingLine("SLIP1", "6222"), GroupingLine("SLIP1", "6222"),
                GroupingLine("SLIP1", "6222")};
  lines[0]["jkzh"] = 6222;
  lines[2].erase("jkzh");
  lines[3].erase("jkzh");
  EXPECT_EQ(GroupVoucherLines(lines, std::vector<bool>(4, true)), (VoucherIndexes{{0, 1}, {2, 3}}));
  lines[1]["dzsphm"] = 15;
  lines[2]["dzsphm"] = "15";
  EXPECT_EQ(SlipRunLengths(lines), (std::vector<size_t>{1, 2, 0, 1}));
}

// The grid merges the runs of the lines it read; they are the runs the vouchers are cut from.
TEST(VoucherGroupingTest, TheReadLinesRunAsTheAnswersLines) {
  json lines = {GroupingLine("slip1", "6222"), GroupingLine("SLIP1", "6222"), GroupingLine("SLIP2", "6222"),
                GroupingLine("15", "6222"),    GroupingLine("15", "6222"),    GroupingLine("SLIP3", "6222")};
  lines[4]["dzsphm"] = 15;
  lines[5].erase("dzsphm");
  EXPECT_EQ(SlipRunLengths(ReadPaidLines(lines)), SlipRunLengths(lines));
  EXPECT_EQ(SlipRunLengths(ReadPaidLines(lines)), (std::vector<size_t>{2, 0, 1, 2, 0, 1}));
}

}  // namespace
}  // namespace velquor
