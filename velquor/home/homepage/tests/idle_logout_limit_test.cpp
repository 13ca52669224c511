// The idle logout's limit from the regional option and the text of the logout box.

#include <gtest/gtest.h>

#include "velquor/home/homepage/idle_logout_limit.h"

namespace velquor {
namespace {

TEST(IdleLogoutLimitTest, OptionTexts) {
  struct Case {
    const char* option;
    int32_t minutes;
  };
  const Case cases[] = {{"", 60},    {"abc", 60},  {"12abc", 60}, {"1.5", 60}, {"99999999999999999999", 60},
                        {"-5", -5},  {"0", 0},     {"30", 30},    {"90", 90}};
  for (const Case& c : cases) EXPECT_EQ(LogoutLimitMinutes(c.option), c.minutes) << c.option;
}

TEST(IdleLogoutLimitTest, MessageGivesHoursWithOneDecimal) {
  EXPECT_EQ(IdleLogoutMessage(60), "您已经超出1.0小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。");
  EXPECT_EQ(IdleLogoutMessage(90), "您已经超出1.5小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。");
  EXPECT_EQ(IdleLogoutMessage(20), "您已经超出0.3小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。");
}

}  // namespace
}  // namespace velquor
