// The association applicant's contact end to end: the base-services plug-in loaded by the host's loader
// sends and checks the SMS code with the gateway simulator in this process; the contact dialog is the base
// views' own, compiled into this program as the plug-in has it. The code goes to the typed number, a
// wrong code is refused with the gateway's text, and neither the name nor the number reaches the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "controls/nuv_edit.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "ostrane/association/contact_dialog.h"
#include "rtl/json_parse.h"
#include "vcl/testing/test_driver.h"

namespace {

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
constexpr char kApplicantName[] = "陈关联";
constexpr char kContactMobile[] = "13722334455";

class AssociationContactGatewayTest : public m7test::LastingHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/tests/m7host/data/association_contact_gateway.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
  }

  // The plain bodies of the posts to the path.
  std::vector<nlohmann::json> Bodies(const std::string& path) {
    std::vector<nlohmann::json> bodies;
    for (const gateway::ReceivedPost& post : host_->Gateway().Posts()) {
      if (post.path == path) bodies.push_back(rtl::ParseJson(post.plainBody));
    }
    return bodies;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  vcl::driver::TestDriver driver_;
};

TEST_F(AssociationContactGatewayTest, TheCodeSentToTheTypedNumberProvesTheContact) {
  ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    driver_.Type(dialog, "edtXm", kApplicantName);
    driver_.Type(dialog, "edtPhone", kContactMobile);
    driver_.Click(dialog, "btnHQYZM");
    driver_.Type(dialog, "edtYZM", "000000");
    driver_.Click(dialog, "btnOk");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    driver_.Find<controls::TNuvEdit>(dialog, "edtYZM").SetText("");
    driver_.Type(dialog, "edtYZM", "246810");
    driver_.Click(dialog, "btnOk");
  });
  std::string name, mobile;
  ASSERT_TRUE(ostrane::CollectAssociationContact(kDjxh, kNsrsbh, name, mobile));
  EXPECT_EQ(name, kApplicantName);
  EXPECT_EQ(mobile, kContactMobile);
  EXPECT_EQ(Shown(), std::vector<std::string>{"验证码错误或失效，请重新获取验证码"});

  const std::vector<nlohmann::json> sends = Bodies("/dkdj/dx/szyzmhq");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].value("sjhm", ""), kContactMobile);
  EXPECT_EQ(sends[0].value("djxh", ""), kDjxh);
  const std::vector<nlohmann::json> checks = Bodies("/dkdj/dx/szyzmjy");
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[1].value("smsId", ""), "SMS-GLDJ-1");
  EXPECT_EQ(checks[1].value("smsCode", ""), "246810");

  const std::string log = host_->LogText();
  ASSERT_FALSE(log.empty());
  m7test::ExpectNotIn(log, {kApplicantName, kContactMobile}, "day's log");
}

}  // namespace
