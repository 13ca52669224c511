/*
 * Pins down the order and content of the area list and the text and row height derived from
 * payer-type codes. Both tests use fixed tables and need no dialog or service.
 */
#include <gtest/gtest.h>

#include <string>

#include "ostrane/company/area/payer_type_text.h"
#include "ostrane/company/area/switch_areas.h"

namespace ostrane {
namespace {

TEST(SwitchAreasTest, TheAreasComeColumnByColumnAndTheCurrentOneIsLeftOut) {
  ASSERT_EQ(SwitchAreas().size(), 36u);
  const std::pair<size_t, std::string> expected[] = {
      {0, "11"}, {10, "32"}, {11, "33"}, {12, "3302"}, {21, "43"}, {22, "44"}, {23, "4403"}, {35, "65"}};
  for (const auto& [index, code] : expected) EXPECT_EQ(SwitchAreas()[index].code, code) << index;
  EXPECT_EQ(SwitchAreaName("23"), "黑龙江");
  EXPECT_EQ(SwitchAreaName("99"), "");

  const std::vector<TSwitchArea> offered = OfferedAreas("4403");
  ASSERT_EQ(offered.size(), 35u);
  // Leaving out "4403" at index 23 moves "45" up from 24 to 23, while "44" before it stays at 22.
  EXPECT_EQ(std::string(offered[22].code), "44");
  EXPECT_EQ(std::string(offered[23].code), "45");
  EXPECT_EQ(OfferedAreas("9901").size(), 36u);  // an area the list does not hold
}

TEST(PayerTypeTextTest, KindsAreOneLineEachInTheirOrderAndTheRowGrowsWithThem) {
  // The text follows a fixed order, not the input's: "C,3" still starts with "用人单位". No line or
  // one line keeps the base height of 40; two give 52 and three 76.
  const struct {
    const char* jfrlx;
    const char* text;
    int height;
  } cases[] = {
      {"3", "用人单位", 40},
      {"C,3", "用人单位\n平台企业", 52},
      {"3,4,C", "用人单位\n承建单位\n平台企业", 76},
      {"C", "平台企业", 40},
      {"5", "", 40},
  };
  for (const auto& c : cases) {
    const std::string text = PayerTypeText(c.jfrlx);
    EXPECT_EQ(text, c.text) << c.jfrlx;
    EXPECT_EQ(PayerTypeRowHeight(text, 40), c.height) << c.jfrlx;
  }
}

}  // namespace
}  // namespace ostrane
