// The security check's passwords end to end: the base-services plug-in loaded by the host's loader posts
// them to the gateway simulator in this process, which serves the demo scenario (each password refused
// once, then accepted). The dialog is the business views' own, compiled into this program as a plug-in
// has it. A wrong password keeps the dialog open with the gateway's text; the right one passes; neither
// the password nor its digest reaches the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "demo_company.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/hex.h"
#include "rtl/json_parse.h"
#include "vcl/controls/image.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"
#include "velquor/security/security_dialog.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using m7test::demo::kDjxh;
using m7test::demo::kNsrsbh;
constexpr char kOperator[] = "caiwu01";

std::string Md5Hex(const std::string& text) { return rtl::HexLower(rtl::Md5(text)); }

std::string Sha256Base64(const std::string& text) { return rtl::Base64Encode(rtl::Sha256(text)); }

class SecurityGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {{"yzfs", "5"}}});  // the password of bit 1, then the online hall's
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
    common::GetIKjywrInfo()->SetKjywrbm(kNsrsbh);
    common::GetIUserRightsService()->SetUserName(kOperator);
  }

  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
      if (record.kind == host::MessageKind::Warning) texts.push_back(record.text);
    }
    return texts;
  }
  // The dialog with the kind picked, the wrong password and then the right one typed and confirmed; whether
  // it passed, and whether it was still open after the wrong one.
  bool CheckTwice(const std::string& kind, const std::string& wrong, const std::string& right, bool& openAfterWrong) {
    openAfterWrong = false;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      driver_.Pick(dialog, "cbbYzfs", kind);
      driver_.Type(dialog, "edtPassword", wrong);
      driver_.Click(dialog, "btnOk");
      openAfterWrong = dialog.ModalResult() == vcl::mrNone;
      driver_.Find<vcl::TQuilonEditEx>(dialog, "edtPassword").SetText("");
      driver_.Type(dialog, "edtPassword", right);
      driver_.Click(dialog, "btnOk");
      if (dialog.ModalResult() == vcl::mrNone) driver_.Click(dialog, "btnCancel");
    });
    return velquor::ShowSecurityDialog();
  }

  vcl::driver::TestDriver driver_;
};

TEST_F(SecurityGatewayTest, EachPasswordIsRefusedWithTheGatewaysTextThenAccepted) {
  struct Case {
    bool companyLoggedIn;  // bit 1 is then the company's declaration password, else the operator's own
    std::string kind;
    std::string path;     // the post that carries the password
    std::string member;   // its member holding the password's digest
    std::string (*digest)(const std::string&);
    std::string warning;   // after the wrong password
    std::string refusal;  // the gateway's text in it
    bool adminAfter;
  } cases[] = {
      {false, "密码", "/dkdj/yhgl/yhmmjy", "password", &Md5Hex, "密码验证失败：", "用户密码错误", false},
      {true, "申报密码", "/dkdj/dl/sbmmjy", "sbmm", &Md5Hex, "密码验证失败：", "申报密码错误", true},
      {false, "网厅密码", "/dkdj/dl/wtmmdl", "password", &Sha256Base64, "网厅密码验证失败：", "网厅密码错误", true},
  };
  const std::string wrong = "Wrong#2026", right = "Right#2026";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    common::GetIUserRightsService()->SetAdmin(c.companyLoggedIn);
    host_->Application().Services().ui->ClearJournal();
    const size_t before = host_->Gateway().Posts().size();
    bool openAfterWrong = false;
    EXPECT_TRUE(CheckTwice(c.kind, wrong, right, openAfterWrong));
    EXPECT_TRUE(openAfterWrong);
    ASSERT_EQ(Warnings().size(), 1u) << ::testing::PrintToString(Warnings());
    EXPECT_THAT(Warnings()[0], ::testing::StartsWith(c.warning));
    EXPECT_THAT(Warnings()[0], HasSubstr(c.refusal));
    EXPECT_EQ(common::GetIUserRightsService()->IsAdmin(), c.adminAfter);

    // The two checks as the gateway received them, with the digests of what was typed.
    std::vector<std::string> digests;
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = before; i < posts.size(); ++i) {
      const gateway::ReceivedPost& post = posts[i];
      if (post.path != c.path) continue;
      EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << gateway::VerdictName(post.verdict);
      const nlohmann::json body = rtl::ParseJson(post.plainBody);
      EXPECT_EQ(body.value("djxh", ""), kDjxh);
      if (!c.companyLoggedIn && c.kind == "密码") {
        EXPECT_EQ(body.value("username", ""), kOperator);
      }
      digests.push_back(body.value(c.member, ""));
    }
    EXPECT_THAT(digests, ElementsAre(c.digest(wrong), c.digest(right)));
  }

  // Neither password nor any of their digests reaches the log.
  const std::string log = host_->LogText();
  ASSERT_FALSE(log.empty());
  for (const std::string& secret : {wrong, right, Md5Hex(wrong), Md5Hex(right), Sha256Base64(wrong), Sha256Base64(right)}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

// The eye beside the password shows the sub-application's own pictures: struck through while the
// password shows as bullets, open while it is pressed.
TEST_F(SecurityGatewayTest, TheEyeIsStruckThroughUntilPressed) {
  auto pixels = [](const vcl::TImage& image) {
    std::vector<vcl::TColor> colors;
    if (image.Picture().Graphic() == nullptr) return colors;
    const vcl::Surface surface = image.Picture().Graphic()->ToImage();
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) colors.push_back(surface.Pixel(x, y));
    }
    return colors;
  };
  std::vector<vcl::TColor> hidden, shown, again;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmSecurity&>(form);
    hidden = pixels(*dialog.imgPwdVisilbe);
    dialog.imgPwdVisilbeMouseDown(&dialog, vcl::mbLeft, {}, 8, 8);
    shown = pixels(*dialog.imgPwdVisilbe);
    dialog.imgPwdVisilbeMouseUp(&dialog, vcl::mbLeft, {}, 8, 8);
    again = pixels(*dialog.imgPwdVisilbe);
    driver_.Click(dialog, "btnCancel");
  });
  EXPECT_FALSE(velquor::ShowSecurityDialog());
  ASSERT_EQ(hidden.size(), 16u * 16u);
  EXPECT_EQ(shown.size(), hidden.size());
  EXPECT_NE(shown, hidden);
  EXPECT_EQ(again, hidden);
}

}  // namespace
