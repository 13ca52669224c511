// The other edition's company as copy-data: built as "id_channel_name" in GBK with its zero ("null" for
// what is missing), read for exactly its length, split on "_" only, refused without "_", too long or no
// GBK.

#include <gtest/gtest.h>

#include <string>

#include "ostrane/company/merge/other_company_text.h"
#include "rtl/tests/test_files.h"

namespace ostrane {
namespace {

win::COPYDATASTRUCT CopyOf(std::string& bytes) {
  return win::COPYDATASTRUCT{0, static_cast<win::DWORD>(bytes.size()), bytes.data()};
}

TEST(OtherCompanyTextTest, TheOwnCompanyTravelsInGbkWithItsZero) {
  // "91440300MA5D_22600100010000_深圳" in GBK: 深 C9EE, 圳 DBDA.
  EXPECT_EQ(OtherCompanyBytes("91440300MA5D", "22600100010000", "深圳"),
            "91440300MA5D_22600100010000_" + rtl::testing::FromHex("C9 EE DB DA 00"));
  EXPECT_EQ(OtherCompanyBytes("", "226", ""), std::string("null_226_null") + '\0');
}

TEST(OtherCompanyTextTest, TextsAreSplitOnUnderscoresOnly) {
  struct Case {
    std::string bytes;
    bool taken;
    OtherCompany expected;
  } cases[] = {
      {std::string("A_B_C") + '\0', true, {"A", "B", "C"}},
      {"A_B_C", true, {"A", "B", "C"}},                          // no zero: exactly its length
      {"A_B", true, {"A", "old channel", "old name"}},           // only the taxpayer id
      {"A_B_C_D", true, {"A", "B", "C_D"}},                      // the name keeps later "_"
      {std::string("A_B_C\0tail", 10), true, {"A", "B", std::string("C\0tail", 6)}},
      {"_" + rtl::testing::FromHex("C9 EE") + "_", true, {"", "深", ""}},
      {"A B C", false, {"old id", "old channel", "old name"}},
      {"", false, {"old id", "old channel", "old name"}},
      {"A_B_" + rtl::testing::FromHex("FF"), false, {"old id", "old channel", "old name"}},  // no GBK
      {"A_B_" + std::string(kMaxOtherCompanyBytes - 3, 'x'), false, {"old id", "old channel", "old name"}},
  };
  for (Case& c : cases) {
    OtherCompany company{"old id", "old channel", "old name"};
    EXPECT_EQ(ReadOtherCompany(CopyOf(c.bytes), company), c.taken) << c.bytes;
    EXPECT_EQ(company.nsrsbh, c.expected.nsrsbh) << c.bytes;
    EXPECT_EQ(company.channel, c.expected.channel) << c.bytes;
    EXPECT_EQ(company.name, c.expected.name) << c.bytes;
  }
  std::string longest = "A_B_" + std::string(kMaxOtherCompanyBytes - 4, 'x');
  OtherCompany company;
  EXPECT_TRUE(ReadOtherCompany(CopyOf(longest), company));
}

}  // namespace
}  // namespace ostrane
