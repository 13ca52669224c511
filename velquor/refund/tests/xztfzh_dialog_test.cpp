// The account and handler dialog: the account boxes, the application wording and its stars without accounts,
// the outline of the detailed reason, the ID type refreshing the account name, a refusal
// that focuses its control, and the submission after the confirmation.

#include "velquor/refund/xztfzh_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Builds accounts that differ in their last two digits. The numbers have 16 digits, for instance
// 6222000011112210, which the dialog shows as 6222********2210.
json Accounts(int count) {
  json accounts = json::array();
  for (int i = 0; i < count; ++i) {
    accounts.push_back({{"yhhbDm", "102"}, {"yhzh", "62220000111122" + std::to_string(10 + i)},
                        {"zhmc", "上海测试有限公司"}, {"yhyywdDm", "102290000001"}});
  }
  return accounts;
}

class FrmXztfzhTest : public ::testing::Test {
protected:
  // Frees the dialog that is open at the end; a test that opens a second one has to free the first
  // itself, because Open overwrites the pointer.
  ~FrmXztfzhTest() override {
    if (dialog != nullptr) dialog->Free();
  }
  // Opens the dialog for one application of 1234.5 with one refund reason and one application
  // reason. The request is set before Show, so the form is first shown with its data. Passing
  // nullptr makes accounts a JSON null, which is the case without accounts.
  void Open(const json& accounts) {
    RefundSubmissionRequest request;
    request.applications = json::array(
        {{{"jbxxqForm", {{"tdsfuuid", "TF1"}, {"bcsqtfeHj", "1234.5"}, {"jfrlxDm", "3"}, {"tflx", 1}}},
          {"sbftfmxGrid", json::array()}, {"gzltfInfo", json::object()}}});
    request.accounts = accounts;
    request.refundReasons = json::array({{{"tdsfyylx_mc", "多缴"}, {"tdsfyylx_dm", "402"}}});
    request.applicationReasons = json::array({{{"sqly", "误缴<&"}, {"tfsqly_dm", "01"}}});
    dialog = vcl::Create<TfrmXztfzh>(nullptr);
    dialog->SetRequest(request);
    dialog->Show();
  }
  static Texts Items(const controls::TNuvComboBox& box) {
    Texts items;
    for (int i = 0; i < box.Items().Count(); ++i) items.push_back(box.Items()[i]);
    return items;
  }
  Texts Messages() { return world.Messages(); }

  testing::RefundTestWorld world;
  // These two references point into world and therefore have to be declared after it.
  rtl::ComPtr<testing::FakeTfglService>& service = world.service;
  testing::ViewServices& services = world.services;
  TfrmXztfzh* dialog = nullptr;
};

TEST_F(FrmXztfzhTest, OneAccountIsChosenAtOnceAndSeveralStartOnChoose) {
  Open(Accounts(1));
  // The request carries the bank code 102, and the box shows the bank's name for it.
  EXPECT_EQ(Items(*dialog->cbbYhhb), (Texts{"请选择", "中国工商银行"}));
  // With a single account there is no "choose" entry: the account is the sole item, and its holder
  // is shown at once.
  EXPECT_EQ(Items(*dialog->cbbYhzh), Texts{"6222********2210"});
  EXPECT_EQ(dialog->lblZhmc->Caption(), "上海测试有限公司");
  EXPECT_EQ(dialog->lblTfjehj->Caption(), "1,234.50");
  // Needed before the second Open, which would otherwise lose the pointer to this dialog.
  dialog->Free();

  Open(Accounts(2));
  EXPECT_EQ(Items(*dialog->cbbYhzh), (Texts{"请选择", "6222********2210", "6222********2211"}));
  EXPECT_EQ(dialog->cbbYhzh->ItemIndex(), 0);
  // While "choose" is selected no account is named, so the holder stays blank.
  EXPECT_EQ(dialog->lblZhmc->Caption(), "");
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_account.png");
}

// Pixels between a star and the start of its right-aligned caption.
int StarGap(const vcl::TLabel& star, const vcl::TLabel& caption) {
  // The caption is right-aligned, so its text starts at the label's right edge minus the measured
  // text width, not at the label's Left.
  const int textLeft = caption.Left() + caption.Width() - vcl::MeasureText(caption.Font(), caption.Caption()).cx;
  return textLeft - (star.Left() + star.Width());
}

TEST_F(FrmXztfzhTest, WithoutAccountsTheDialogAsksForTheApplicationOnly) {
  Open(Accounts(1));
  // The gaps are measured on the form with accounts first, as the reference for the wording
  // without accounts.
  const int reasonGap = StarGap(*dialog->lblTfyyStar, *dialog->lblTfyy);
  const int applicationGap = StarGap(*dialog->lblSqlyStar, *dialog->lblSqly);
  dialog->Free();

  Open(nullptr);
  EXPECT_FALSE(dialog->pnlBank->Visible());
  EXPECT_EQ(dialog->lblSection->Caption(), "申请信息");
  EXPECT_EQ(dialog->lblJehjTitle->Caption(), "退（抵）费金额合计：");
  EXPECT_EQ(dialog->lblTfyy->Caption(), "退（抵）费原因：");
  // The stars went past the longer captions and 8 pixels further.
  EXPECT_GT(reasonGap, 0);
  // A gap 8 pixels wider than before, taken from the start of the new text, shows that the star
  // followed the longer caption rather than staying where it was.
  EXPECT_EQ(StarGap(*dialog->lblTfyyStar, *dialog->lblTfyy), reasonGap + 8);
  EXPECT_EQ(StarGap(*dialog->lblSqlyStar, *dialog->lblSqly), applicationGap + 8);
  // The fields below the hidden bank panel moved up with the shrunk form: the last one ends above the buttons.
  const vcl::TPoint phoneBottom =
      dialog->ScreenToClient(dialog->edtLxdh->ClientToScreen({0, dialog->edtLxdh->Height()}));
  // The phone box is converted through screen coordinates because its own Top is relative to its
  // parent, while this comparison needs a position on the form.
  EXPECT_LE(phoneBottom.Y, dialog->pnl_Bottom->Top());
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_application.png");
}

TEST_F(FrmXztfzhTest, TheDetailedReasonHasARoundedOutlineTwoPixelsOutside) {
  Open(Accounts(1));
  const vcl::Surface picture = vcl::RenderToSurface(*dialog);
  // The memo's bounds are relative to pnl_tfly, so the point below is converted from that panel to
  // the form. The middle of the top edge is used because the rounded corners bend away from the
  // straight line.
  const vcl::TRect memo = dialog->mmoXxly->BoundsRect();
  const vcl::TPoint topMiddle =
      dialog->ScreenToClient(dialog->pnl_tfly->ClientToScreen({(memo.Left + memo.Right) / 2, memo.Top - 2}));
  EXPECT_EQ(picture.Pixel(topMiddle.X, topMiddle.Y), 15262947);
  // The next row inward must differ, which shows that the outline is one pixel thick here and does
  // not fill the gap to the memo.
  EXPECT_NE(picture.Pixel(topMiddle.X, topMiddle.Y + 1), 15262947);
}

TEST_F(FrmXztfzhTest, ChoosingAnIdTypeRefreshesTheAccountName) {
  json accounts = Accounts(2);
  accounts[1]["zhmc"] = "第二账户";
  Open(accounts);
  dialog->cbbYhzh->SetItemIndex(2);  // set by code: no change event
  EXPECT_EQ(dialog->lblZhmc->Caption(), "");
  vcl::driver::TestDriver driver;
  // Unlike SetItemIndex, a pick through the driver raises the change event, and that handler
  // reloads the holder of the account now selected.
  driver.Pick(*dialog->cbbZjlx, dialog->cbbZjlx->Items()[1]);
  EXPECT_EQ(dialog->lblZhmc->Caption(), "第二账户");
}

TEST_F(FrmXztfzhTest, ARefusalStopsTheSubmissionAndAConfirmedOneSavesTheApplication) {
  Open(Accounts(1));
  dialog->cbbYhhb->SetItemIndex(1);
  // Called by hand because setting the index from code raises no change event.
  dialog->cbbYhhbChange(nullptr);
  dialog->cbbTfyy->SetItemIndex(1);
  dialog->cbbSqly->SetItemIndex(1);
  dialog->btnOKClick(nullptr);
  // Bank and both reasons are filled in by now, so the handler's name is the first thing found
  // missing; nothing may have reached the service.
  EXPECT_EQ(Messages(), Texts{"请输入办理人姓名"});
  EXPECT_TRUE(service->applications.empty());

  dialog->edtBlrxm->SetText(" 张三 ");
  dialog->cbbZjlx->SetItemIndex(dialog->cbbZjlx->RelateItems().IndexOf("201"));
  // Seventeen characters, one short of the 18 that an ID number of this type needs; the next
  // attempt adds the final X.
  dialog->edtZjhm->SetText("11010119900101123");
  dialog->edtLxdh->SetText("13800000000");
  dialog->btnOKClick(nullptr);
  EXPECT_EQ(Messages(), Texts{"请输入正确的证件号码"});

  dialog->edtZjhm->SetText("11010119900101123X");
  service->applicationAnswers = {{{"lcslid", "LC1"}}};
  // Queues the answer to the confirmation before the click, since the question is asked while
  // btnOKClick runs.
  services.host.ui->QueueAnswer(1);
  dialog->btnOKClick(nullptr);
  // The first text is the question and the second the result, so both pass through the same
  // message record in this order.
  EXPECT_EQ(Messages(), (Texts{"本次共1笔，是否确定发起退费申请？",
                               "退费申请保存成功！退费金额并非实时到账，可及时关注退费申请记录！"}));
  ASSERT_EQ(service->applications.size(), 1u);
  const json& form = service->applications[0]["jbxx"];
  EXPECT_EQ(form["blryxm"], "张三");
  // The reason is sent as its plain text, with < and & neither escaped nor dropped.
  EXPECT_EQ(form["sqly"], "误缴<&");
  // The full number is saved although the box shows a masked one.
  EXPECT_EQ(form["yhzh"], "6222000011112210");
  EXPECT_EQ(form["tfyhmc"], "中国工商银行");
  EXPECT_TRUE(dialog->Saved());
  // The saved id is the application's tdsfuuid, not the lcslid from the service's answer.
  EXPECT_EQ(dialog->SavedIds(), json{"TF1"});
}

}  // namespace
}  // namespace velquor
