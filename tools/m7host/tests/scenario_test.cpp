#include "scenario.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"

namespace {

TEST(ScenarioTest, ReadsTheCompanyAndTheAnswers) {
  auto scenario = m7host::ParseScenario(R"({"company": {"djxh": "1011", "nsrmc": "云帆"},
                                            "answers": ["yes", "NO", "cancel", 4],
                                            "gateway": {"ignored": true}})",
                                        "demo.json");
  EXPECT_EQ(scenario.answers, (std::vector<int32_t>{1, 2, 3, 4}));

  host::HostConfig config;
  config.djxh = "old";
  config.nsrsbh = "kept";
  config.areaCode = "4403";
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

}  // namespace
