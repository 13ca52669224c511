// The host program's self-check against the gateway simulator program, as scripts/run starts them: the
// self-check gets task "0232" answered, or fails without it; a view opened without the gateway's system
// configuration fails the run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gateway_app.h"
#include "rtl/json_parse.h"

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

// The two demos that once printed the missing configuration and still ended well: with their scenario the
// run passes; with the configuration's answer taken out it fails and says why.
TEST_F(GatewaySelfCheckTest, AViewOpenedWithoutTheGatewaysConfigurationFailsTheRun) {
  const struct {
    const char* scenario;
    const char* code;
  } demos[] = {{"fpsb_demo.json", "01-04-01-04"}, {"dzjfpz_demo.json", "01-06-07-00"}};
  for (const auto& demo : demos) {
    const std::string scenario = (kBin / "resources/scenarios" / demo.scenario).string();
    nlohmann::json unconfigured = rtl::ParseJson(m7test::ReadText(scenario));
    unconfigured["gateway"]["tasks"].erase("dkdj/xtgl/xtpzxxcx");
    rtl::testing::WriteBytes(folder_.File("unconfigured.json"), unconfigured.dump());
    for (const bool configured : {true, false}) {
      const std::string served = configured ? scenario : folder_.File("unconfigured.json");
      m7test::GatewayProgram gateway(served, folder_.File("gateway.ready"));
      ASSERT_FALSE(gateway.Url().empty());
      PointAt(gateway);
      const rtl::testing::CommandResult run = OpenDemo(served, demo.code, "");
      EXPECT_EQ(run.exitCode, configured ? 0 : 1) << demo.scenario << "\n" << run.output;
      EXPECT_EQ(run.output.find("m7host: no system configuration") == std::string::npos, configured)
          << demo.scenario << "\n" << run.output;
    }
  }
}

}  // namespace
