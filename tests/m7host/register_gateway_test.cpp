// A first start without a stored company, end to end: the host's loader with the base-services and
// base-views plug-ins and the gateway simulator in this process serving the registration demo. The
// add-company page resolves a taxpayer id of two registrations (association road, "base.enterLink" on),
// the choice dialog takes the second, the SMS check of the legal representative stores the company, and
// start-up makes it current.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "gateway/gateway_post_check.h"
#include "grid/virtual_string_tree.h"
#include "host/client_database.h"
#include "host/plugin_protocol.h"
#include "tests/m7host/expect_not_logged.h"
#include "tests/m7host/in_process_host.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace {

using ::testing::Contains;

constexpr char kRegisteredNsrsbh[] = "91630100MA7DEMO01K";
constexpr char kSecondDjxh[] = "10116301000012345602";
constexpr char kRegisteringMobile[] = "13909710001";

class RegisterGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/register_demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/register_demo.json",
               .plugins = {"libcarravel.so", "libostrane.so"},
               .differs = {{"base.enterLink", "Y"}, {"ShowDXYZ", "Y"}}});
    host_->WriteSetting("sys", "aqtx", "1");  // the security notice was acknowledged before
  }

  std::string Bootstrap() {
    auto bootstrap = reinterpret_cast<host::BootstrapProc>(
        host_->Application().Runtime().Plugins().FindExport(host::kBootstrapProcExport));
    if (bootstrap == nullptr) return "(no export)";
    std::vector<char> buffer(300, '\0');
    std::strcpy(buffer.data(), "a=1");
    char* args[] = {buffer.data()};
    bootstrap(0, 1, args);
    return buffer.data();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  vcl::driver::TestDriver driver_;
};

TEST_F(RegisterGatewayTest, ATaxpayerIdOfTwoRegistrationsIsAddedThroughTheSmsCheck) {
  // The pictures are kept in the bin folder to be looked at.
  const std::string pictures = M7_BIN_DIR "/";
  const std::string choicePicture = pictures + "register_choose_company.png";
  size_t choiceRows = 0;
  bool payerTypeShown = true;
  driver_.OnNextModal([&](vcl::TCustomForm& login) {
    driver_.Type(login, "edtPassword", "Demo1234");
    driver_.Click(login, "btnLogin");
  });
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    driver_.Type(dialog, "edtNsrsbh", kRegisteredNsrsbh);
    vcl::RenderToPng(dialog, pictures + "register_add_company.png");
    driver_.OnNextModal([&](vcl::TCustomForm& choice) {
      vcl::RenderToPng(choice, choicePicture);
      const auto& tree = driver_.Find<grid::TVirtualStringTree>(choice, "vstCompany");
      choiceRows = tree.RootNodeCount();
      payerTypeShown = tree.Header().Column(9).Visible();  // "缴费人类型", gone with "base.enterLink" on
      driver_.ClickCell(choice, "vstCompany", 0, 1);
      driver_.Click(choice, "btnOK");
    });
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    // The identity check opens on its password tab; the SMS tab is the title's second tab.
    driver_.Click(dialog, "lblDXYZ");
    // The SMS page loads the company's records first.
    driver_.WaitUntil([] { return false; }, 5000);
    driver_.Pick(dialog, "cbbDXJSR", "法定代表人");
    driver_.Click(dialog, "btnHQYZM");
    driver_.Type(dialog, "edtYZM", "123456");
    vcl::RenderToPng(dialog, pictures + "register_sms_check.png");
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
  });
  EXPECT_EQ(Bootstrap(), "a=1;ExecuteRet=True") << ::testing::PrintToString(Shown());
  EXPECT_EQ(choiceRows, 2u);
  EXPECT_FALSE(payerTypeShown);
  EXPECT_GT(std::filesystem::file_size(choicePicture), 0u);
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kSecondDjxh);
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);

  // The company is stored in the client database, the user's alone.
  std::string appCode, subAppFolder;
  host_->Application().Services().platform->GetAppCode(appCode);
  host_->Application().Services().platform->GetSubAppFolder(appCode, subAppFolder);
  const auto client = std::filesystem::status(host::ClientDatabaseFile(subAppFolder));
  EXPECT_TRUE(std::filesystem::exists(client));
  EXPECT_EQ(client.permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));

  const std::vector<std::string> paths = host_->PostedPaths();
  EXPECT_THAT(paths, Contains(gateway::RoutePath("dkdj/dwgl/nsrxxcx")));
  EXPECT_THAT(paths, Contains(gateway::RoutePath("dkdj/dx/yzmhq")));
  EXPECT_THAT(paths, Contains(gateway::RoutePath("dkdj/dx/yzmjy")));
  for (const gateway::ReceivedPost& post : host_->Gateway().Posts()) {
    EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << post.path;
  }
  m7test::ExpectNotIn(host_->LogText(), {kRegisteringMobile, "13909710002"}, "host log");
}

// A taxpayer id whose registrations have no association records: the user chooses "去关联" and goes back
// from the association registration ("上一步"), so the choice comes again with the row chosen before;
// cancelled, nothing is stored and start-up ends False.
TEST_F(RegisterGatewayTest, AnUnassociatedRegistrationOffersTheChoiceAgainWhenTheAssociationIsNotConfirmed) {
  const size_t before = host_->Gateway().Posts().size();
  std::vector<int> markedRows;
  host_->Application().Services().platform->QueueButtonAnswer(1);  // "去关联"
  driver_.OnNextModal([&](vcl::TCustomForm& login) {
    driver_.Type(login, "edtPassword", "Demo1234");
    driver_.Click(login, "btnLogin");
  });
  auto markedRow = [](grid::TVirtualStringTree& tree) {
    int row = 0;
    for (grid::PVirtualNode node = tree.GetFirst(); node != nullptr; node = tree.GetNextSibling(node), ++row) {
      if (tree.CheckState(node) == grid::csCheckedNormal) return row;
    }
    return -1;
  };
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    driver_.Type(dialog, "edtNsrsbh", "91630100MA7DEMO02X");
    driver_.OnNextModal([&](vcl::TCustomForm& choice) {
      driver_.ClickCell(choice, "vstCompany", 3, 1);
      markedRows.push_back(markedRow(driver_.Find<grid::TVirtualStringTree>(choice, "vstCompany")));
      driver_.Click(choice, "btnOK");
    });
    driver_.OnNextModal([&](vcl::TCustomForm& association) {
      EXPECT_EQ(association.ClassType().ClassName(), "TfrmGldjTjshcl");
      driver_.Click(association, "pnlBody.pnl_bottom.btnCancel");
    });
    driver_.OnNextModal([&](vcl::TCustomForm& choice) {
      markedRows.push_back(markedRow(driver_.Find<grid::TVirtualStringTree>(choice, "vstCompany")));
      driver_.Click(choice, "btnCancel");
    });
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    driver_.Close(dynamic_cast<vcl::TCustomForm&>(dialog));
  });
  EXPECT_EQ(Bootstrap(), "a=1;ExecuteRet=False;returncode=1");
  EXPECT_EQ(markedRows, (std::vector<int>{1, 1}));
  const auto questions = host_->Application().Services().platform->Requests().buttonQuestions;
  ASSERT_FALSE(questions.empty());
  EXPECT_EQ(questions.back(),
            "提示信息|纳税人：西宁市城西区青禾科技有限公司 暂未进行关联登记，请先进行关联登记。|去关联;取消;");
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_FALSE(common::GetIKjywrService()->existsData(kSecondDjxh));
  for (const std::string& path : host_->PostedPaths(before)) EXPECT_NE(path, gateway::RoutePath("dkdj/dx/yzmhq"));
}

}  // namespace
