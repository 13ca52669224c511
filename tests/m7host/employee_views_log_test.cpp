// The employee registration, reception and release views run through m7host on their demo scenarios, with
// the gateway simulator serving them: each run ends well, and the application's log holds none of the
// scenario's names or identity numbers, neither in UTF-8 nor in the gateway's GBK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/json_parse.h"

namespace {

using nlohmann::json;

struct EmployeeDemo {
  const char* scenario;
  const char* code;
  const char* script;  // empty: the view is only opened
};

class EmployeeViewsLogTest : public m7test::GatewayAppTest, public ::testing::WithParamInterface<EmployeeDemo> {};

TEST_P(EmployeeViewsLogTest, TheRunLogsNoNameOrIdentityNumber) {
  const EmployeeDemo& demo = GetParam();
  const std::string scenario = (m7test::kBin / "resources/scenarios" / demo.scenario).string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const rtl::testing::CommandResult run = OpenDemo(scenario, demo.code, demo.script);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<std::string> personal;
  m7test::CollectTextsOf(rtl::ParseJson(m7test::ReadText(scenario)), {"xm", "zjhm", "sfzjhm"}, personal);
  ASSERT_FALSE(personal.empty());
  const std::string logs = Logs();
  ASSERT_FALSE(logs.empty()) << "the run writes its day's log";
  m7test::ExpectNotIn(logs, personal, demo.code);
}

INSTANTIATE_TEST_SUITE_P(
    Demos, EmployeeViewsLogTest,
    ::testing::Values(EmployeeDemo{"zgjfdj_submit_demo.json", "01-14-01-00", "zgjfdj_submit_demo.txt"},
                      EmployeeDemo{"zgjfdj_records_demo.json", "01-14-02-00", "zgjfdj_records_demo.txt"},
                      EmployeeDemo{"zgjfdj_records_demo.json", "01-22-01-00", ""},
                      EmployeeDemo{"employee_demo.json", "01-02-01-01", "stopped_employees_demo.txt"},
                      EmployeeDemo{"employee_demo.json", "01-02-01-02", ""},
                      EmployeeDemo{"employee_demo.json", "01-06-17-00", "registration_reception_demo.txt"}),
    [](const ::testing::TestParamInfo<EmployeeDemo>& info) { return m7test::ViewCodeTestName(info.param.code); });

}  // namespace
