// The host program's self-check against the gateway simulator program, as scripts/run starts them: the
// self-check gets task "0232" answered, or fails without it; a view opened without the gateway's system
// configuration fails the run, and so does a consultation that cannot open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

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

// The Q&A's browser run time comes from the simulator, checked against the settings' digest of the package
// the build made: without the digest the plug-in refuses the package and shows its box, and the run fails
// naming it; with the built folder's digest the window opens.
TEST_F(GatewaySelfCheckTest, AConsultationWhoseRunTimeIsRefusedFailsTheRun) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  // A package folder of this run's own: a refused package is deleted where it lies.
  std::filesystem::remove(app_ + "/Setup");
  std::filesystem::create_directory(app_ + "/Setup");
  const std::string built = m7test::ReadText(kBin / "ostrane.ini");
  ASSERT_THAT(built, ::testing::ContainsRegex("CefSha256=[0-9a-f]{64}"));
  const std::string fromGateway = std::regex_replace(
      built, std::regex("CefUrl=[^\r\n]*"),
      "CefUrl=" + gateway.Url() + "install/07040100050000/update2pqm61_hb/Tessary_CEF2623.7z");
  // Refused first: once installed, the run time is found without a download.
  for (const bool withDigest : {false, true}) {
    const std::string settings =
        withDigest ? fromGateway : std::regex_replace(fromGateway, std::regex("CefSha256=[^\r\n]*"), "CefSha256=");
    std::filesystem::remove(app_ + "/ostrane.ini");
    rtl::testing::WriteBytes(app_ + "/ostrane.ini", settings);
    const rtl::testing::CommandResult run =
        Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --internet-roots " +
             rtl::testing::ShellQuote(gateway.Ca()) + " --consult dwZnnf");
    EXPECT_EQ(run.exitCode, withDigest ? 0 : 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(withDigest ? "m7host: consultation dwZnnf\n"
                                                 : "m7host: cannot open the consultation: it showed \"安装功能组件包失败！\"\n"))
        << run.output;
  }
}

}  // namespace
