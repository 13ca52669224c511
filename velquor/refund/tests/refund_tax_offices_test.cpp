/*
 * Checks how DistinctTaxOffices turns a parsed service answer into a list of office codes. Rows
 * that give no usable code are skipped, and the second argument stands in when no row gives one.
 * The first test compares whole arrays, so order counts, and the second feeds the same long list
 * twice.
 */
#include "rtl/json_parse.h"
#include "velquor/refund/refund_tax_offices.h"

#include <gtest/gtest.h>

namespace velquor {
namespace {

TEST(RefundTaxOfficesTest, DistinctOfficesInFirstSeenOrderOrTheCompetentOne) {
  struct TaxOfficeCase {
    const char* name;
    const char* answer;
    const char* offices;
  };
  const TaxOfficeCase cases[] = {
      {"repeats once, first-seen order",
       R"([{"skssswjgDm": "B"}, {"skssswjgDm": "A"}, {"skssswjgDm": "B"}, {"skssswjgDm": "C"}, {"skssswjgDm": "A"}])",
       R"(["B", "A", "C"])"},
      {"empty and null texts are no office",
       R"([{"skssswjgDm": ""}, {"skssswjgDm": "null"}, {"skssswjgDm": "D"}, {"skssswjgDm": null}])", R"(["D"])"},
      {"none named: the competent office", R"([{"skssswjgDm": "null"}, {"swjgDm": "X"}, 7])", R"(["14403050000"])"},
      {"no array: the competent office", R"({"skssswjgDm": "A"})", R"(["14403050000"])"},
      {"empty answer", "[]", R"(["14403050000"])"},
  };
  for (const TaxOfficeCase& entry : cases) {
    EXPECT_EQ(DistinctTaxOffices(rtl::ParseJson(entry.answer), "14403050000"), rtl::ParseJson(entry.offices))
        << entry.name;
  }
}

// More offices than the dedupe's buckets still come out once each.
TEST(RefundTaxOfficesTest, ManyOfficesKeepOneEach) {
  nlohmann::json answer = nlohmann::json::array();
  // Round two repeats all 600 codes, so 1200 rows must shrink to 600, and a repeat must not move
  // its code: 14400 stays first and 1440599 last.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 600; ++i) answer.push_back({{"skssswjgDm", "1440" + std::to_string(i)}});
  }
  const nlohmann::json offices = DistinctTaxOffices(answer, "");
  ASSERT_EQ(offices.size(), 600u);
  EXPECT_EQ(offices.front(), "14400");
  EXPECT_EQ(offices.back(), "1440599");
}

}  // namespace
}  // namespace velquor
