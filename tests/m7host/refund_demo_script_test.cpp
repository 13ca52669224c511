// The refund demo as scripts/run plays it: m7host opening the refund management view with the demo
// scenario against the gateway simulator program serving it. A script that fails inside the attachments
// dialog ends the program with its error, not with a crash while the plug-ins unload.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "gateway_app.h"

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
                           "wait 500\n"
                           "click btnNew\n"
                           "click btnSearchSptf\n"
                           "wait 300\n"
                           "click grdWay 0 1\n"
                           "click btnNext\n"
                           "wait 300\n"
                           "click btnFbzlsc\n"
                           "click sbRows.fbzl_*[退费申请书].lblCz\n");  // no file answer queued
  const rtl::testing::CommandResult run = RunRefundView(script);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("no answer queued for the file dialog")) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("actions done")));
}

}  // namespace
