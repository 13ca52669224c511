// The annual wage demo by insurance type as scripts/run plays it: m7host on view 01-03-01-04 with the demo
// scenario, the simulator serving it and the installation's regional options beside the scenario's. The
// scenario's own queued answers stand by: the script's "no" reaches the limit question first and the
// wage stays out (submitting everything lists the person), then its "yes" takes the wage; the second
// "全量提交申报" hands every staged person to the stand-in, the records are opened with the region's
// automatic results and the view goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kLimitQuestion[] = "m7host: shown: 缴费工资不可低于 4000.00，不可超出 30000.00，请确认\n";
constexpr char kCheck[] = R"(m7host: called: Injfgz_nd_axzIntf.CheckBeforeSubmit [["W005","W002","W003"]])";
constexpr char kSubmit[] = R"(m7host: called: Injfgz_nd_axzIntf.SubmitDeclaration [["W005","W002","W003"]])";

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class AnnualTypeWageDemoTest : public m7test::GatewayAppTest {};

TEST_F(AnnualTypeWageDemoTest, NoKeepsTheOldWageYesTakesItAndSubmittingAllOpensTheRecords) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const rtl::testing::CommandResult run = OpenDemo(scenario, "01-03-01-04", "annual_type_wage_demo.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_THAT(out, HasSubstr("actions done"));
  EXPECT_EQ(Occurrences(out, kLimitQuestion), 2u) << out;
  // After "no" the pre-submit check lists the person still without a wage and nothing is submitted;
  // after "yes" every staged person passes and is submitted once.
  EXPECT_EQ(Occurrences(out, kCheck), 2u) << out;
  EXPECT_EQ(Occurrences(out, kSubmit), 1u) << out;
  EXPECT_THAT(out, HasSubstr("m7host: shown: 共[3]条数据，是否确认提交申报？\n"));
  EXPECT_THAT(out, HasSubstr("m7host: open function M7300-01-03-02-00 autoresponse=1\n"));
  EXPECT_THAT(out, Not(HasSubstr("open function M7300-01-16-01-00")));
  // The view was placed in the frame by the portal's entry, which gives the frame no function code.
  EXPECT_THAT(out, HasSubstr("m7host: closed view without a function code\n"));
  for (const char* picture : {"annual_type_wages_kept.png", "annual_type_wages_errors.png",
                              "annual_type_wages_taken.png", "annual_type_wages_submitted.png"}) {
    EXPECT_GT(vcl::Surface::LoadPng(folder_.File(picture)).Width(), 0) << picture;
  }
  const std::string log = Logs();
  EXPECT_THAT(log, HasSubstr("TfrmNjfgz_nd_axz.btnSubmitAllClick"));
  m7test::ExpectNotIn(log, {"郑小雨", "440305199512014428", "陈思远", "440305198501106611", "50,000.00"}, "log");
}

}  // namespace
