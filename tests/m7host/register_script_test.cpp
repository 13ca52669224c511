// The registration demo as scripts/run plays it: m7host with register_demo.json and its script against
// the gateway simulator program serving the same scenario, with "base.enterLink" on. The add-company page
// resolves the taxpayer id of two registrations, the script picks the second in the choice dialog, the SMS
// check stores the company and start-up ends True.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;

class RegisterScriptTest : public m7test::GatewayAppTest {
protected:
  // The error lines of the run's logs, to tell why a step failed.
  std::string ErrorLines() const {
    std::string lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app_ + "/Log")) {
      std::istringstream log(m7test::ReadText(entry.path()));
      for (std::string line; std::getline(log, line);) {
        if (line.find("Error") != std::string::npos) lines += line + "\n";
      }
    }
    return lines;
  }
};

TEST_F(RegisterScriptTest, TheRegistrationDemoAddsTheCompanyAndStartUpEndsTrue) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/register_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  std::ofstream(app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json")
      << R"({"differs": [{"code": "base.host", "type": 0, "default": ")" << gateway.Url()
      << R"(", "areas": []}, {"code": "SSLMethod", "type": 0, "default": "smTLSv1", "areas": []},)"
      << R"( {"code": "base.enterLink", "type": 0, "default": "Y", "areas": []},)"
      << R"( {"code": "ShowDXYZ", "type": 0, "default": "Y", "areas": []}]})";
  // The script as committed, its pictures written here.
  const std::string script = DemoScript("register_demo.txt");
  const rtl::testing::CommandResult run = Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                                               " --bootstrap a=1 --script " +
                                               rtl::testing::ShellQuote(script));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n")) << ErrorLines();
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("register_choose_company.png")).Width(), 924);
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("register_add_company.png")).Width(), 580);
}

}  // namespace
