// The refund demo as scripts/run plays it: m7host opening the refund management view with the demo
// scenario against the gateway simulator program serving it. The demo goes from the registration picker
// to a submitted application with its PDF, keeping the handler out of the day's log; a script that fails
// inside the attachments dialog ends the program with its error, not with a crash while the plug-ins
// unload.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/strings.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using m7test::kBin;

class RefundDemoScriptTest : public m7test::GatewayAppTest {
protected:
  // m7host on the refund view with the script at path, the demo scenario served by the simulator.
  rtl::testing::CommandResult RunRefundView(const std::string& script) {
    const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
    m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
    EXPECT_FALSE(gateway.Url().empty());
    PointAt(gateway);
    return Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --open 01-13-03-00 --script " +
                rtl::testing::ShellQuote(script));
  }
};

// The step that fails leaves the new-application, account and attachments dialogs open on the stack; they
// must be gone before the plug-in that made them, or the exit call's message loop runs their timers.
TEST_F(RefundDemoScriptTest, AScriptFailingInTheAttachmentsDialogEndsWithItsErrorNotACrash) {
  const std::string script = folder_.File("refund_failing.txt");
  rtl::testing::WriteBytes(script,
                           "wait 1000\n"
                           "click btnNew\n"
                           "click grdSbjbjgDwbh 0 1\n"
                           "click btnOk\n"
                           "click btnSearchSptf\n"
                           "wait 300\n"
                           "click grdWay 0 3\n"
                           "click btnNext\n"
                           "wait 300\n"
                           "click btnFbzlsc\n"
                           "click sbRows.fbzl_*[退费申请书].lblCz\n"  // no file answer queued: cancelled
                           "click btnNoSuchButton\n");
  const rtl::testing::CommandResult run = RunRefundView(script);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("No component named btnNoSuchButton")) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("no answer queued"))) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("actions done")));
}

TEST_F(RefundDemoScriptTest, TheDemoSubmitsAnApplicationWithItsPdfAndListsIt) {
  // The demo names its PDF from the project root; here it is the copy in the built folder.
  std::string script = m7test::ReadText(DemoScript("refund_demo.txt"));
  script = rtl::StringReplace(script, "file resources/", "file " + (kBin / "resources/").string(), rtl::ReplaceAll);
  rtl::testing::WriteBytes(folder_.File("refund_demo.txt"), script);
  const rtl::testing::CommandResult run = RunRefundView(folder_.File("refund_demo.txt"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: shown: 本次共1笔，是否确定发起退费申请？\n"
                                    "m7host: shown: 退费申请保存成功！退费金额并非实时到账，可及时关注退费申请记录！\n"));
  EXPECT_THAT(run.output, HasSubstr("chose " + (kBin / "resources/scenarios/refund_application.pdf").string()));
  for (const char* picture : {"refund_registrations.png", "refund_attachments.png", "refund_list_after.png"}) {
    EXPECT_GT(vcl::Surface::LoadPng(folder_.File(picture)).Width(), 0) << picture;
  }

  std::string log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app_ + "/Log")) {
    if (entry.is_regular_file()) log += m7test::ReadText(entry.path());
  }
  ASSERT_FALSE(log.empty());
  m7test::ExpectNotIn(log, {"李明", "44030519900101123X", "13800000000"}, "log");
}

}  // namespace
