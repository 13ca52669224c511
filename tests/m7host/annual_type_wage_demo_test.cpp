// The annual wage demo by insurance type as scripts/run plays it: m7host on view 01-03-01-04 with the demo
// scenario, the simulator serving it and the module's regional options. A wage above its type's limit is
// answered "no" and stays out (submitting everything lists the person), then "yes" and is taken; the
// second "全量提交申报" hands every staged person to the stand-in, the records are opened with the region's
// automatic results and the view goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using m7test::kBin;

constexpr char kLimitQuestion[] = "m7host: shown: 缴费工资不可低于 4000.00，不可超出 30000.00，请确认\n";
constexpr char kCheck[] = R"(m7host: called: Injfgz_nd_axzIntf.CheckBeforeSubmit [["W005","W002","W003"]])";
constexpr char kSubmit[] = R"(m7host: called: Injfgz_nd_axzIntf.SubmitDeclaration [["W005","W002","W003"]])";

class AnnualTypeWageDemoTest : public m7test::GatewayAppTest {
protected:
  // The module's regional options (the demo area's "zdfk_jfgzsb" among them) beside the gateway's.
  void PointAtKeepingOptions(const m7test::GatewayProgram& gateway) {
    const std::string differFile = app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json";
    const nlohmann::json module = nlohmann::json::parse(m7test::ReadText(differFile));
    PointAt(gateway);
    nlohmann::json differ = nlohmann::json::parse(m7test::ReadText(differFile));
    for (const nlohmann::json& option : module.at("differs")) differ["differs"].push_back(option);
    rtl::testing::WriteBytes(differFile, differ.dump());
  }
  size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }
};

TEST_F(AnnualTypeWageDemoTest, NoKeepsTheOldWageYesTakesItAndSubmittingAllOpensTheRecords) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtKeepingOptions(gateway);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --open 01-03-01-04 --script " +
           rtl::testing::ShellQuote(DemoScript("annual_type_wage_demo.txt")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_THAT(out, HasSubstr("actions done"));
  EXPECT_EQ(Count(out, kLimitQuestion), 2u) << out;
  // After "no" the pre-submit check lists the person still without a wage and nothing is submitted;
  // after "yes" every staged person passes and is submitted once.
  EXPECT_EQ(Count(out, kCheck), 2u) << out;
  EXPECT_EQ(Count(out, kSubmit), 1u) << out;
  EXPECT_THAT(out, HasSubstr("m7host: shown: 共[3]条数据，是否确认提交申报？\n"));
  EXPECT_THAT(out, HasSubstr("m7host: open function M7300-01-03-02-00 autoresponse=1\n"));
  EXPECT_THAT(out, Not(HasSubstr("open function M7300-01-16-01-00")));
  for (const char* picture : {"annual_type_wages_kept.png", "annual_type_wages_errors.png",
                              "annual_type_wages_taken.png", "annual_type_wages_submitted.png"}) {
    EXPECT_GT(vcl::Surface::LoadPng(folder_.File(picture)).Width(), 0) << picture;
  }
  const std::string log = Logs();
  EXPECT_THAT(log, HasSubstr("TfrmNjfgz_nd_axz.btnSubmitAllClick"));
  m7test::ExpectNotIn(log, {"郑小雨", "440305199512014428", "陈思远", "440305198501106611", "50,000.00"}, "log");
}

}  // namespace
