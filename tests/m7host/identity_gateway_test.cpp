// The identity pages end to end: the base-services plug-in loaded by the host's loader posts to the
// gateway simulator in this process; the pages are the base views' own, compiled into this program as
// the plug-in has them, shown in a flow container of the test. The real-name login (refused once with the
// gateway's text), the handler binding (the name asked for, never sent) and the QR-code login (a code,
// then its state until confirmed) each store or log in the company; every post is signed, and neither
// password, account nor identity number reaches the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/company_database.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/png_image_state.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "ostrane/core/flow_view.h"
#include "ostrane/identity/bind_page.h"
#include "ostrane/identity/qrcode_login_sh_page.h"
#include "ostrane/identity/realname_login_page.h"
#include "ostrane/core/tests/noting_container.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/controls/panel.h"
#include "vcl/testing/test_driver.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
constexpr char kMobile[] = "13912345678";
constexpr char kPersonalPassword[] = "Zhang#2026";
constexpr char kUnitPassword[] = "Unit#2026";
constexpr char kIdNumber[] = "44030519850101123X";
constexpr char kName[] = "张晓明";

class IdentityGatewayTest : public m7test::LastingHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/tests/m7host/data/identity_gateway.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
    // The company's own file exists, as the registration's earlier steps leave it.
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile, config.DatabaseFile(kDjxh),
                                    config.databaseKey);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    container_.data->SetString("djxh", kDjxh);
    container_.data->SetString("nsrsbh", kNsrsbh);
    container_.data->SetString("flow_type", "register");
    container_.data->SetString("item", rtl::Base64Encode(std::string(R"({"DJXH":")") + kDjxh + R"(","KJYWRBM":")" +
                                                          kNsrsbh + R"(","KJYWRMC":"深圳市南山区云帆科技有限公司"})"));
  }
  void TearDown() override { owner_.reset(); }

  template <class Page>
  Page& Show() {
    Page* page = vcl::Create<Page>(owner_.get());
    page->Init(&container_);
    page->Show();
    return *page;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }
  // The bodies of this test's posts to the path, each checked for its signature.
  std::vector<nlohmann::json> Bodies(const std::string& path) {
    std::vector<nlohmann::json> bodies;
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      if (posts[i].path == path) bodies.push_back(rtl::ParseJson(posts[i].plainBody));
    }
    return bodies;
  }
  void ExpectEveryPostSigned() {
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    ASSERT_GT(posts.size(), posted_);
    for (size_t i = posted_; i < posts.size(); ++i) {
      EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
    }
  }
  void ExpectNothingPersonalLogged() {
    const std::string log = host_->LogText();
    ASSERT_FALSE(log.empty());
    m7test::ExpectNotIn(log, {kMobile, kPersonalPassword, kUnitPassword, kIdNumber, kName}, "day's log");
  }

  ostrane::testing::NotingContainer container_;
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
};

TEST_F(IdentityGatewayTest, TheRealNameLoginIsRefusedWithTheGatewaysTextThenStoresTheCompany) {
  auto& page = Show<ostrane::TfrmRealnameLogin>();
  driver_.Type(page, "edtAccount", kMobile);
  driver_.Type(page, "edtPassword", kPersonalPassword);
  driver_.Drag(page, "pnlRail.pnlSlider", page.pnlRail->Width(), 0);
  driver_.Click(page, "btnStatic");
  EXPECT_THAT(Shown(), ElementsAre(::testing::HasSubstr("用户名或密码错误")));
  EXPECT_EQ(container_.finished, 0);
  driver_.Click(page, "btnStatic");  // the slider still passed
  EXPECT_EQ(container_.finished, 1);
  EXPECT_EQ(container_.data->GetString("glqr", ""), "1");
  EXPECT_TRUE(common::GetIKjywrService()->existsData(kDjxh));

  const std::vector<nlohmann::json> logins = Bodies("/dkdj/dl/zhdl");
  ASSERT_EQ(logins.size(), 2u);
  for (const nlohmann::json& body : logins) {
    EXPECT_EQ(body["data"].value("username", ""), kMobile);
    EXPECT_EQ(body["data"].value("creditCode", ""), kNsrsbh);
  }
  ExpectEveryPostSigned();
  ExpectNothingPersonalLogged();
}

TEST_F(IdentityGatewayTest, TheBindingSendsTheDocumentButNotTheName) {
  auto& page = Show<ostrane::TfrmBind>();
  driver_.Type(page, "edtBindMM", kUnitPassword);
  driver_.Type(page, "edtBindXM", kName);
  driver_.Type(page, "edtBindZJHM", kIdNumber);
  driver_.Click(page, "btnBind");  // the gateway refuses the unit password once
  EXPECT_THAT(container_.shown, IsEmpty());
  EXPECT_TRUE(Bodies("/dkdj/dl/zhbd").empty());
  driver_.Click(page, "btnBind");
  EXPECT_THAT(Shown(), ElementsAre(::testing::HasSubstr("申报密码错误"), "绑定成功。"));
  EXPECT_THAT(container_.shown, ElementsAre("ostrane_realname_login"));

  const std::vector<nlohmann::json> binds = Bodies("/dkdj/dl/zhbd");
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0]["data"].value("idCard", ""), kIdNumber);
  EXPECT_EQ(binds[0]["data"].value("idCardType", ""), "201");
  EXPECT_EQ(binds[0].dump().find(kName), std::string::npos);
  ExpectEveryPostSigned();
  ExpectNothingPersonalLogged();
}

TEST_F(IdentityGatewayTest, AScannedCodeLogsTheCompanyInAndAPictureThatIsNoPngIsRefused) {
  auto& page = Show<ostrane::TfrmQRCodeLogin_SH>();
  ASSERT_TRUE(driver_.WaitUntil([&] { return container_.finished == 1; }, 60 * 1000))
      << ::testing::PrintToString(Shown()) << ::testing::PrintToString(host_->PostedPaths(posted_));
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_THAT(Bodies("/dkdj/dl/ewmhq"), ElementsAre(::testing::_));
  EXPECT_EQ(Bodies("/dkdj/dl/ewmhq")[0].value("ewmlx", 0), 1);
  const std::vector<nlohmann::json> states = Bodies("/dkdj/dl/ewmzt");
  ASSERT_EQ(states.size(), 2u);
  for (const nlohmann::json& body : states) EXPECT_EQ(body.value("ewmid", ""), "QR-1");
  ExpectEveryPostSigned();

  // The other tab: the gateway's next code is no picture.
  driver_.Click(page, "plSHSWAPPSM");
  ASSERT_TRUE(driver_.WaitUntil([&] { return !Shown().empty(); }, 60 * 1000));
  EXPECT_THAT(Shown(), ElementsAre("获取二维码失败，请点击刷新进行重试。"));
  EXPECT_EQ(page.imgQRCode_SHSWAPP->StateIndex(), 2);
}

}  // namespace
