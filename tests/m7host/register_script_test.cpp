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
  // Runs the registration demo's scenario with the script committed under that name, its pictures written
  // into the test's folder, "base.enterLink" as given.
  rtl::testing::CommandResult RunDemo(const std::string& scriptName, const char* enterLink) {
    const std::string scenario = (m7test::kBin / "resources/scenarios/register_demo.json").string();
    m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
    EXPECT_FALSE(gateway.Url().empty());
    PointAt(gateway);
    std::ofstream(app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json")
        << R"({"differs": [{"code": "base.host", "type": 0, "default": ")" << gateway.Url()
        << R"(", "areas": []}, {"code": "SSLMethod", "type": 0, "default": "smTLSv1", "areas": []},)"
        << R"( {"code": "base.enterLink", "type": 0, "default": ")" << enterLink << R"(", "areas": []},)"
        << R"( {"code": "ShowDXYZ", "type": 0, "default": "Y", "areas": []}]})";
    return Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --bootstrap a=1 --script " +
                rtl::testing::ShellQuote(DemoScript(scriptName)));
  }
};

TEST_F(RegisterScriptTest, TheRegistrationDemoAddsTheCompanyAndStartUpEndsTrue) {
  const rtl::testing::CommandResult run = RunDemo("register_demo.txt", "Y");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n")) << ErrorLines();
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("register_choose_company.png")).Width(), 924);
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("register_add_company.png")).Width(), 580);
}

// The employer association demo (register_employer_demo.txt) with "base.enterLink" off: the unit type leads
// to the employer association page, one unit fails, "重新提交" associates it, and the SMS check stores the
// company.
TEST_F(RegisterScriptTest, TheEmployerAssociationDemoAddsTheCompanyThroughTheAssociationPage) {
  const rtl::testing::CommandResult run = RunDemo("register_employer_demo.txt", "N");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n")) << ErrorLines();
  EXPECT_THAT(run.output, HasSubstr("m7host: shown: 提交成功\n"));
  EXPECT_THAT(run.output, HasSubstr("m7host: host company 91630100MA7DEMO03E"));
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("register_employer_page.png")).Width(), 1100);
  EXPECT_GT(vcl::Surface::LoadPng(folder_.File("register_employer_result.png")).Width(), 0);
}

}  // namespace
