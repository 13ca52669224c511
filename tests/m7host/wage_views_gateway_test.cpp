// The contribution-wage views run through m7host on the demo scenario with their demo scripts, the gateway
// simulator serving them as a program: the wage services are the host's, so the gateway hears nothing but
// the configuration query, and the application's log holds none of the scenario's names or identity
// numbers, neither in UTF-8 nor in the gateway's GBK.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/json_parse.h"

namespace {

using nlohmann::json;

struct WageDemo {
  const char* code;
  const char* script;  // empty: the view is only opened
};

class WageViewsGatewayTest : public m7test::GatewayAppTest, public ::testing::WithParamInterface<WageDemo> {};

TEST_P(WageViewsGatewayTest, OnlyTheConfigurationIsAskedAndTheLogKeepsNoPersonalData) {
  const WageDemo& demo = GetParam();
  const std::string scenario = (m7test::kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"), folder_.File("posts.txt"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const rtl::testing::CommandResult run = OpenDemo(scenario, demo.code, demo.script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  gateway.Stop();

  const std::set<std::string> allowed = {"/dkdj/xtgl/xtpzxxcx"};  // the configuration query
  for (const std::string& path : m7test::ReadLines(folder_.File("posts.txt"))) {
    EXPECT_TRUE(allowed.count(path) == 1) << demo.code << " posted to " << path;
  }
  const json seeded = rtl::ParseJson(m7test::ReadText(scenario));
  std::vector<std::string> personal;
  ASSERT_TRUE(seeded.contains("wageServices"));
  m7test::CollectTextsOf(seeded["wageServices"], {"name", "idNumber", "xm", "zjhm"}, personal);
  ASSERT_FALSE(personal.empty());
  const std::string logs = Logs();
  ASSERT_FALSE(logs.empty()) << "the run writes its day's log";
  m7test::ExpectNotIn(logs, personal, demo.code);
}

INSTANTIATE_TEST_SUITE_P(Demos, WageViewsGatewayTest,
                         ::testing::Values(WageDemo{"01-03-01-01", "wage_demo.txt"},
                                           WageDemo{"01-03-01-03", "wage_type_demo.txt"},
                                           WageDemo{"01-03-01-02", "annual_wage_demo.txt"},
                                           WageDemo{"01-03-01-04", "annual_type_wage_demo.txt"},
                                           WageDemo{"01-03-01-05", "wage_adjustment_demo.txt"},
                                           WageDemo{"01-03-01-06", "adjustment_type_wage_demo.txt"},
                                           WageDemo{"01-03-01-09", "regional_adjust_demo.txt"},
                                           WageDemo{"01-03-01-11", ""},
                                           WageDemo{"01-03-01-07", "existing_annual_demo.txt"},
                                           WageDemo{"01-16-01-00", "unit_total_wage_demo.txt"},
                                           WageDemo{"01-16-02-00", "unit_total_wage_records_demo.txt"}),
                         [](const ::testing::TestParamInfo<WageDemo>& info) {
                           return m7test::ViewCodeTestName(info.param.code);
                         });

}  // namespace
