// Mobile numbers of tax-handling staff: reduced to digits, checked, masked; the sends left by a reply.

#include "ostrane/core/mobile_number.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ostrane {
namespace {

TEST(StaffMobileTest, TypedNumbersKeepTheirDigitsAndOnlyElevenDigitsFromOneAreValid) {
  struct Case {
    const char* typed;
    const char* digits;
    bool valid;
  };
  for (const Case& c : {Case{"138-0013-8000", "13800138000", true}, Case{" 138 0013 8000 ", "13800138000", true},
                        Case{"1380013800", "1380013800", false}, Case{"23800138000", "23800138000", false},
                        Case{"138001380001", "138001380001", false}, Case{"１３８", "", false},
                        Case{"", "", false}}) {
    EXPECT_EQ(DigitsOnly(c.typed), c.digits) << c.typed;
    EXPECT_EQ(IsValidMobile(DigitsOnly(c.typed)), c.valid) << c.typed;
  }
}

TEST(StaffMobileTest, AListedNumberShowsItsFirstThreeAndLastFourDigits) {
  EXPECT_EQ(MaskedMobile("13826541234"), "138****1234");
  EXPECT_EQ(MaskedMobile("13826541"), "138****6541");
  // Too short to hide anything between the ends: nothing of it is shown.
  EXPECT_EQ(MaskedMobile("1382654"), "****");
  EXPECT_EQ(MaskedMobile(""), "****");
}

TEST(StaffMobileTest, SendsLeftComeFromTheLastReply) {
  EXPECT_EQ(SmsSendsLeft(nlohmann::json()), 100);
  EXPECT_EQ(SmsSendsLeft(nlohmann::json{{"smsId", "S1"}}), 100);
  EXPECT_EQ(SmsSendsLeft(nlohmann::json{{"sycs", "3"}}), 3);
  EXPECT_EQ(SmsSendsLeft(nlohmann::json{{"sycs", 0}}), 0);
  EXPECT_EQ(SmsSendsLeft(nlohmann::json{{"sycs", "x"}}), 0);
}

}  // namespace
}  // namespace ostrane
