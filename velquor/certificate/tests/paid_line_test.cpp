// Paid fee lines read once from the payment manager's answer into the records the voucher grid shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/certificate/paid_line.h"

namespace velquor {
namespace {

using nlohmann::json;

// Every member the grid shows, as a full answer's line has them.
json FullLine() {
  return {{"dzsphm", "3440362401"}, {"qfje", "1234.5"},     {"skssqq", "2025-01-01"},
          {"skssqz", "2025-01-31"}, {"jksj", "2025-02-15 09:30:00"}, {"xzlxDm", "1"},
          {"sylxDm", "01"},         {"zsxmdm", "10201"},   {"zspmdm", "102010700"},
          {"skgkDm", "GK01"},       {"jkzh", "6222"}};
}

// Puts the eight text fields in the fixed order that the expected lists below follow, so one
// comparison covers them. The amount is no text and is checked apart.
std::vector<std::string> PaidLineTexts(const PaidLine& line) {
  return {line.slip,         line.periodStart, line.periodEnd, line.paidAt,
          line.insuranceType, line.insuranceUse, line.levyItem, line.levySubItem};
}

// Amounts are compared as integers scaled by 10000: "1234.5" becomes 12345000 and the JSON number
// 12.25 becomes 122500. The text "abc" gives 0 instead of an error, and an absent amount gives 0
// as well.
TEST(PaidLineTest, EachMemberLandsInItsFieldWhateverItsType) {
  const struct {
    const char* name;
    json line;
    std::vector<std::string> texts;
    int64_t scaledAmount;
  } cases[] = {
      {"full line", FullLine(),
       {"3440362401", "2025-01-01", "2025-01-31", "2025-02-15 09:30:00", "1", "01", "10201", "102010700"},
       12345000},
      {"numbers read as their JSON text",
       {{"dzsphm", 3440362401LL}, {"qfje", 12.25}, {"zsxmdm", 10201}, {"zspmdm", 102010700}},
       {"3440362401", "", "", "", "", "", "10201", "102010700"},
       122500},
      {"null and absent members read as empty, no number as no amount",
       {{"dzsphm", nullptr}, {"qfje", "abc"}, {"sylxDm", "02"}},
       {"", "", "", "", "", "02", "", ""},
       0},
      {"no object reads as an empty line", json::array({1, 2}), {"", "", "", "", "", "", "", ""}, 0},
  };
  for (const auto& c : cases) {
    // Wrapping the line keeps it a single element, so the last case passes [[1,2]], one line that
    // is no object, and still expects one empty record back.
    const std::vector<PaidLine> read = ReadPaidLines(json::array({c.line}));
    // Has to stop the test on a wrong size, since read[0] below would be out of bounds.
    ASSERT_EQ(read.size(), 1u) << c.name;
    EXPECT_EQ(PaidLineTexts(read[0]), c.texts) << c.name;
    EXPECT_EQ(read[0].amount.Scaled(), c.scaledAmount) << c.name;
  }
}

TEST(PaidLineTest, LinesKeepTheirOrderAndNoArrayHasNone) {
  json second = FullLine();
  second["dzsphm"] = "3440362402";
  const std::vector<PaidLine> read = ReadPaidLines(json::array({FullLine(), second}));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].slip, "3440362401");
  EXPECT_EQ(read[1].slip, "3440362402");
  // An object and a null json both mean no lines, so an answer without a list needs no check by
  // the caller.
  EXPECT_TRUE(ReadPaidLines(json::object()).empty());
  EXPECT_TRUE(ReadPaidLines(json()).empty());
}

}  // namespace
}  // namespace velquor
