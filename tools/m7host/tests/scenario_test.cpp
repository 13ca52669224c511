/*
 * Parses scenario texts and checks the answers, the company laid over a host configuration, and
 * the refusal of malformed data. The last two tests read the scenario files from the source tree,
 * so editing those files can break them. They also hold the start-up demo and the main demo to the
 * same company.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace {

TEST(ScenarioTest, ReadsTheCompanyAndTheAnswers) {
  auto scenario = m7host::ParseScenario(R"({"company": {"djxh": "1011", "nsrmc": "云帆"},
                                            "answers": ["yes", "NO", "cancel", 4],
                                            "gateway": {"ignored": true}})",
                                        "demo.json");
  // Words are read in either case and become 1, 2 and 3; a number such as 4 is taken as it is.
  EXPECT_EQ(scenario.answers, (std::vector<int32_t>{1, 2, 3, 4}));

  host::HostConfig config;
  config.djxh = "old";
  config.nsrsbh = "kept";
  config.areaCode = "4403";
  // Fields named in the scenario replace the configuration's, and the others stay: djxh goes from
  // old to 1011, nsrsbh remains kept.
  scenario.ApplyCompany(config);
  EXPECT_EQ(config.djxh, "1011");
  EXPECT_EQ(config.nsrmc, "云帆");
  EXPECT_EQ(config.nsrsbh, "kept");
  EXPECT_EQ(config.areaCode, "4403");
}

TEST(ScenarioTest, AnEmptyObjectChangesNothing) {
  auto scenario = m7host::ParseScenario("{}", "empty.json");
  EXPECT_TRUE(scenario.answers.empty());
  host::HostConfig config;
  config.djxh = "old";
  scenario.ApplyCompany(config);
  EXPECT_EQ(config.djxh, "old");
}

TEST(ScenarioTest, RefusesMalformedData) {
  // 4294967297 is 2 to the 32nd plus 1; cut to 32 bits it would pass as answer 1, so it must be
  // refused. djxh given as the number 1011 is refused too, as it must be a string.
  const char* texts[] = {"", "[1]", "{\"answers\": \"yes\"}", "{\"answers\": [\"maybe\"]}",
                         "{\"answers\": [4294967297]}", "{\"answers\": [1.5]}", "{\"company\": 3}",
                         "{\"company\": {\"djxh\": 1011}}", "{\"company\": "};
  for (const char* text : texts) {
    try {
      m7host::ParseScenario(text, "bad.json");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rtl::Exception& error) {
      EXPECT_EQ(std::string(error.what()).rfind("bad.json: ", 0), 0u) << error.what();
    }
  }
  EXPECT_THROW(m7host::LoadScenario("/nonexistent/scenario.json"), rtl::EFileError);
}

TEST(ScenarioTest, TheDemoScenarioLoads) {
  auto scenario = m7host::LoadScenario(std::string(M7_SOURCE_DIR) + "/resources/scenarios/demo.json");
  EXPECT_FALSE(scenario.answers.empty());
  EXPECT_TRUE(scenario.company.djxh.has_value());
}

// One demo world: the company that start-up stores on the client and logs into, with the start
// parameter of its script, is the demo's current company that the gateway's answers speak of.
TEST(ScenarioTest, TheStartUpDemoStoresTheDemoCompany) {
  const std::string folder = std::string(M7_SOURCE_DIR) + "/resources/scenarios/";
  const m7host::ScenarioCompany demo = m7host::LoadScenario(folder + "demo.json").company;
  // The client database and the operators are read from the scenario's own text, parsed a second
  // time as plain JSON.
  const auto startup = rtl::ParseJson(m7host::LoadScenario(folder + "startup_demo.json").text);
  const nlohmann::json stored = startup["clientDatabase"]["companies"][0];
  // The two defaults differ on purpose: a field absent on both sides gives an empty string against
  // a dash and fails, where equal defaults would let it pass.
  EXPECT_EQ(stored.value("djxh", ""), demo.djxh.value_or("-"));
  EXPECT_EQ(stored.value("nsrsbh", ""), demo.nsrsbh.value_or("-"));
  EXPECT_EQ(stored.value("nsrmc", ""), demo.nsrmc.value_or("-"));
  EXPECT_EQ(startup["company"].value("areaCode", ""), demo.areaCode.value_or("-"));
  EXPECT_EQ(startup["hostOperators"][0]["companies"][0], (nlohmann::json{{"djxh", stored["djxh"]},
                                                                         {"nsrsbh", stored["nsrsbh"]},
                                                                         {"nsrmc", stored["nsrmc"]}}));
}

}  // namespace
