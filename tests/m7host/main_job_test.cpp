// The main job as scripts/run plays it without options: one m7host process from start-up to logout on
// the composed main-job scenario, the simulator serving the same scenario through the child with its
// authority trusted, run in a folder of its own that gets one picture per step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The steps of resources/scenarios/main_job.txt, in order.
constexpr const char* kSteps[] = {"security-notice",  "operator-login",  "company-login",       "portal-start",
                                  "home-page",        "declaration",     "agreement-debit",     "arrears-paid",
                                  "payment-records",  "tax-certificate", "employee-registered", "wage-declared",
                                  "logout"};

// A picture with something drawn on it: more than a background and one colour.
bool HasContent(const vcl::Surface& picture) {
  std::set<vcl::TColor> colours;
  for (int y = 0; y < picture.Height() && colours.size() < 3; ++y) {
    for (int x = 0; x < picture.Width() && colours.size() < 3; ++x) colours.insert(picture.Pixel(x, y));
  }
  return colours.size() >= 3;
}

bool SamePicture(const vcl::Surface& one, const vcl::Surface& other) {
  if (one.Width() != other.Width() || one.Height() != other.Height()) return false;
  for (int y = 0; y < one.Height(); ++y) {
    for (int x = 0; x < one.Width(); ++x) {
      if (one.Pixel(x, y) != other.Pixel(x, y)) return false;
    }
  }
  return true;
}

class MainJobTest : public m7test::GatewayAppTest {};

TEST_F(MainJobTest, EveryStepPassesWithItsPicture) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/main_job.json").string();
  // The regional options are the composed scenario's, as scripts/run reads them.
  const std::string composed = folder_.File("main_job_composed.json");
  rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
  const std::string posts = folder_.File("gateway.posts");
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"), posts);
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, composed);
  const std::string pictures = folder_.File("pictures");
  std::filesystem::create_directories(pictures);
  const rtl::testing::CommandResult run = rtl::testing::RunCommand(
      "cd " + rtl::testing::ShellQuote(pictures) + " && " + rtl::testing::ShellQuote(app_ + "/m7host") +
      " --app-dir " + rtl::testing::ShellQuote(app_) + " --scenario " + rtl::testing::ShellQuote(scenario) +
      " --start-param nsrsbh=91440300MA5FXK7Q2B --bootstrap a=1 --script " +
      rtl::testing::ShellQuote((m7test::kBin / "resources/scenarios/main_job.txt").string()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int count = static_cast<int>(std::size(kSteps));
  std::vector<vcl::Surface> shots;
  for (int place = 1; place <= count; ++place) {
    const std::string name = kSteps[place - 1];
    EXPECT_THAT(run.output, HasSubstr("m7host: step " + std::to_string(place) + "/" + std::to_string(count) + " " +
                                      name + ": passed\n"));
    char file[64];
    std::snprintf(file, sizeof file, "%02d-%s.png", place, name.c_str());
    shots.push_back(vcl::Surface::LoadPng(pictures + "/" + file));
    EXPECT_TRUE(HasContent(shots.back())) << file;
  }
  EXPECT_THAT(run.output, Not(HasSubstr(": failed: "))) << run.output;
  // The certificate is pictured in its view (the frame, 1900 wide), not in the reader's hint; the logout
  // leaves a frame without the wage view.
  EXPECT_EQ(shots[9].Width(), 1900);
  EXPECT_FALSE(SamePicture(shots[11], shots[12]));
  // The notices come from the gateway as the portal starts, into the company's database that then exists.
  EXPECT_THAT(run.output, Not(HasSubstr("no such table")));
  gateway.Stop();
  EXPECT_THAT(rtl::testing::ReadBytes(posts), HasSubstr("dkdj/xtgl/tzggcx\n"));
  // The operator's password and the employees' names and numbers stay out of the log.
  m7test::ExpectNotIn(Logs(), {"Demo1234", "张伟", "110101199003070011", "陈思远"}, "log");
}

}  // namespace
