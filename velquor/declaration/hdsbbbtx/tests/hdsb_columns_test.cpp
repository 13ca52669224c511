// The standard grid's width rules: the saved minimum, then each rule by the view's state, as a table of
// states and the widths of the columns each rule moves.

#include <gtest/gtest.h>

#include <map>

#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"

namespace velquor {
namespace {

// Runs the width rules on plain arrays, without a grid. Both tests start from the title widths
// made here, let the rules change the array in place and compare single columns afterwards. One
// test varies the view's state, the other the saved widths.
std::array<int, kHdsbColumnCount> HdsbDefaultWidths() {
  std::array<int, kHdsbColumnCount> widths{};
  for (int col = 0; col < kHdsbColumnCount; ++col) widths[col] = HdsbColumnTitles()[col].width;
  return widths;
}

TEST(HdsbColumnsTest, WidthRulesFollowTheViewState) {
  // Each case copies this state and changes only a few fields, so a width that differs from the
  // first case comes from those fields.
  HdsbColumnState plain;
  plain.singleChoice = true;
  plain.dataSources = "01,03";
  struct {
    const char* what;
    HdsbColumnState state;
    // Columns left out of the map are not compared, so a new rule is covered only once its columns
    // are listed.
    std::map<int, int> widths;  // column -> width after the rules
  } const columnCases[] = {
      {"sbms 0 with single choice", plain,
       {{0, 40}, {7, 80}, {8, 155}, {12, 120}, {15, 120}, {26, 0}, {16, 0}, {17, 180}, {19, 180}, {3, 190},
        {4, 0}, {24, 180}}},
      {"all or none", [&] { auto s = plain; s.singleChoice = false; return s; }(), {{0, 0}}},
      {"sbms 1", [&] { auto s = plain; s.sbms = 1; return s; }(), {{7, 0}, {12, 0}, {15, 0}, {26, 200}}},
      {"sbms 2 special payments only", [&] { auto s = plain; s.sbms = 2; s.dataSources = "02"; return s; }(),
       {{7, 0}, {13, 0}, {26, 200}}},
      {"sbms 2 other sources", [&] { auto s = plain; s.sbms = 2; return s; }(), {{7, 80}}},
      {"detail of levy items", [&] { auto s = plain; s.declarationMode = false; s.firstItemSjly = "03"; return s; }(),
       {{0, 0}, {8, 0}, {12, 120}, {26, 0}}},
      {"detail of special payments",
       [&] { auto s = plain; s.declarationMode = false; s.firstItemSjly = "02"; return s; }(), {{14, 0}, {26, 200}}},
      {"detail of an empty record", [&] { auto s = plain; s.declarationMode = false; return s; }(),
       {{12, 0}, {26, 200}}},
      {"showXzlx", [&] { auto s = plain; s.showXzlx = true; return s; }(),
       {{16, 160}, {17, 0}, {18, 0}, {19, 0}}},
      {"tax-generated only", [&] { auto s = plain; s.dataSources = "01"; s.zjyxrqEnabled = true; return s; }(),
       {{3, 0}, {4, 0}}},
      {"validity date enabled", [&] { auto s = plain; s.zjyxrqEnabled = true; return s; }(), {{3, 190}, {4, 170}}},
      {"area 31", [&] { auto s = plain; s.area = "31"; return s; }(), {{24, 0}}},
  };
  for (const auto& c : columnCases) {
    // The array is made anew for each case because the rules write into it: a column set to 0 by
    // one case would otherwise start the next one at 0.
    auto widths = HdsbDefaultWidths();
    ApplyHdsbWidthRules(widths, c.state);
    for (const auto& [col, width] : c.widths) EXPECT_EQ(widths[col], width) << c.what << ", column " << col;
  }
}

// The minimum is 10: 3 and even 0 are raised to it, while 10 itself and 222 stay as they are.
TEST(HdsbColumnsTest, SavedWidthsBelowTheMinimumTakeItAndOthersStay) {
  auto widths = HdsbDefaultWidths();
  widths[kColXh] = 3;
  widths[kColDwbh] = 0;
  widths[kColSsqq] = 222;
  widths[kColZje] = 10;
  HdsbColumnState state;
  ApplyHdsbWidthRules(widths, state);
  EXPECT_EQ(widths[kColXh], 10);
  EXPECT_EQ(widths[kColDwbh], 10);
  EXPECT_EQ(widths[kColSsqq], 222);
  EXPECT_EQ(widths[kColZje], 10);
}

}  // namespace
}  // namespace velquor
