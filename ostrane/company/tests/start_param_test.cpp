// The start parameter as the host wraps it, and the cut of Relogin's reason to its buffer.

#include <gtest/gtest.h>

#include <string>

#include "ostrane/company/relogin.h"
#include "ostrane/company/start_param.h"

namespace ostrane {
namespace {

class StartParamTest : public ::testing::Test {
protected:
  ~StartParamTest() override { SetStartParamArgument(std::nullopt); }
};

TEST_F(StartParamTest, TheTaxpayerIdIsReadFromTheUnwrappedText) {
  // The host's wrapping: 11 characters before, 9 after.
  auto wrap = [](const std::string& text) { return "StartParam=" + text + ";EndParam"; };
  struct Case {
    std::string argument;
    std::string whole;
    std::string nsrsbh;
  } cases[] = {
      {wrap("nsrsbh=9144A;x=1"), "nsrsbh=9144A;x=1", "9144A"},
      {wrap("a=1;NSRSBH=9144b"), "a=1;NSRSBH=9144b", "9144b"},  // the name in another case
      {wrap("nsrsbh=;nsrsbh=2"), "nsrsbh=;nsrsbh=2", "2"},      // the first non-empty value
      {wrap("nsrsbh=a&eq%b&lim%c"), "nsrsbh=a&eq%b&lim%c", "a=b;c"},
      {wrap("a=1"), "a=1", ""},  // without "nsrsbh"
      {wrap("x"), "x", ""},
      {wrap(""), "", ""},                      // 20 characters: nothing between
      {"0123456789012345678", "", ""},         // shorter than 20
      {"", "", ""},
      {"参数开始参数开始参数开nsrsbh=税号参数结束参数结束参", "nsrsbh=税号", "税号"},  // characters, not bytes
  };
  for (const Case& c : cases) {
    SetStartParamArgument(c.argument);
    EXPECT_EQ(GetStartParam(""), c.whole) << c.argument;
    EXPECT_EQ(GetStartParam("nsrsbh"), c.nsrsbh) << c.argument;
  }
}

TEST(ReloginTextTest, TheReasonIsCutToTheBufferAtACharacterBoundary) {
  EXPECT_EQ(FitReloginText("查无该登记序号。"), "查无该登记序号。");
  const std::string ascii(2000, 'x');
  EXPECT_EQ(FitReloginText(ascii), std::string(kReloginTextCapacity - 1, 'x'));
  std::string text = "x";
  while (text.size() < 2000) text += "错";
  // 1023 bytes would end inside the 341st character: only whole characters are kept.
  EXPECT_EQ(FitReloginText(text), text.substr(0, 1 + 340 * 3));
}

}  // namespace
}  // namespace ostrane
