// The host program's self-check against the gateway simulator program, as scripts/run starts them: the
// self-check gets task "0232" answered, or fails without it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gateway_app.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

constexpr char kDemoText[] = "该单位尚未在本地区办理社会保险登记，请先办理登记后再申报。";

class GatewaySelfCheckTest : public m7test::GatewayAppTest {
protected:
  rtl::testing::CommandResult SelfCheck() { return Host("--self-check"); }
};

TEST_F(GatewaySelfCheckTest, Task0232IsAnsweredThroughTheChildWithTheScriptedText) {
  m7test::GatewayProgram gateway((kBin / "resources/scenarios/demo.json").string(), folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run = SelfCheck();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: task 0232 answered through the child by " + gateway.Url() +
                                    " with its text for code E100, as expected: " + kDemoText));
  EXPECT_THAT(run.output, HasSubstr("m7host: self-check passed"));
}

TEST_F(GatewaySelfCheckTest, TheSelfCheckFailsWhenTheGatewayGivesNoText) {
  rtl::testing::WriteBytes(folder_.File("silent.json"),
                           R"({"gateway": {"tasks": {"dkdj/xtgl/cwxxzh": [{"answer": {"type": "SUCCESS"}}]}}})");
  m7test::GatewayProgram gateway(folder_.File("silent.json"), folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run = SelfCheck();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: self-check failed: task 0232 (through the child) brought no text "
                                    "from the gateway at " + gateway.Url()));
}

}  // namespace
