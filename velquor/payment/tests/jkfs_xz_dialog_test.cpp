// The payment-method choice: its agreement combo for loaded, missing and unsuitable agreements, the
// deposit accounts with the manual and last-used ones, the rows the host's functions allow, and the
// result code when the user leaves after a failed attempt.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/picture.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The office of the one payment group. An agreement is offered for it only when its own office is
// the same and its status is 02, which the cases below vary one at a time.
constexpr char kDialogOffice[] = "14403050000";

std::vector<std::string> ComboEntries(controls::TNuvComboBox& combo) {
  std::vector<std::string> entries;
  for (int i = 0; i < combo.Items().Count(); ++i) entries.push_back(combo.Items()[i]);
  return entries;
}

class JkfsXzDialogTest : public ::testing::Test {
protected:
  // Shows the dialog on the groups and runs the check while it is open; then cancels it.
  int ShowWith(nlohmann::json items, nlohmann::json sfxys, nlohmann::json ckzhs,
               const std::function<void(TFrmJkfsXz&)>& check) {
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmJkfsXz&>(form);
      check(dialog);
      // A check may already have closed the dialog; cancel is pressed only if it is still open, so
      // that the result the check produced is kept.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
    int channel = 0;
    const int result = ShowJkfsXz(items, sfxys, ckzhs, "1,234.50", "10.00", channel);
    // No answer left over proves that the dialog really opened. Without this, a dialog that never
    // appeared would skip the check and its expectations unnoticed.
    EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
    return result;
  }
  static nlohmann::json OneGroup() {
    return nlohmann::json::array({{{"hsjg", kDialogOffice}, {"isZynj", false},
                                   {"list", nlohmann::json::array({testing::ArrearsRow(kDialogOffice, "1234.50", "10")})}}});
  }

  testing::PaymentWorld world;
};

// A null list means the agreements could not be loaded, an empty one that none has been signed,
// and the two get different hints. Only the first shows the second hint label, yet the refresh
// link is visible in all four cases and the agreement choice is disabled.
TEST_F(JkfsXzDialogTest, AgreementComboExplainsWhyNoAgreementCanBeUsed) {
  struct {
    const char* name;
    nlohmann::json sfxys;
    const char* hint;
    bool refreshText;
  } const comboCases[] = {
      {"not loaded", nullptr, "三方协议获取失败，请点击 ", true},
      {"none signed", nlohmann::json::array(), "本单位还未签订税库银三方协议，不能使用该缴费方式", false},
      {"other office",
       nlohmann::json::array({testing::Agreement("14403060000", "02", "N", "6217000012")}),
       "该社保户未签订税库银三方协议，不能使用该缴费方式。", false},
      {"not verified",
       nlohmann::json::array({testing::Agreement(kDialogOffice, "01", "N", "6217000012")}),
       "该社保户未签订税库银三方协议，不能使用该缴费方式。", false},
  };
  for (const auto& c : comboCases) {
    ShowWith(OneGroup(), c.sfxys, nullptr, [&](TFrmJkfsXz& dialog) {
      EXPECT_TRUE(dialog.pnlGetSfxy->Visible()) << c.name;
      EXPECT_EQ(dialog.lblSfxyHint1->Caption(), c.hint) << c.name;
      EXPECT_EQ(dialog.lblSfxyHint2->Visible(), c.refreshText) << c.name;
      EXPECT_TRUE(dialog.lblGetSfxy->Visible()) << c.name;
      EXPECT_FALSE(dialog.rbSfxy->Enabled()) << c.name;
    });
  }
}

// The total is 1,234.50 + 10.00 = 1,244.50. Masking keeps the last four characters: the ten of
// 6217000012 become six asterisks and 0012, while 123 is too short to mask and is shown whole.
TEST_F(JkfsXzDialogTest, OneGroupListsItsAgreementsMaskedAndTwoGroupsHideTheCombo) {
  const auto sfxys = nlohmann::json::array({testing::Agreement(kDialogOffice, "02", "N", "6217000012"),
                                            testing::Agreement(kDialogOffice, "02", "N", "123")});
  ShowWith(OneGroup(), sfxys, nullptr, [&](TFrmJkfsXz& dialog) {
    EXPECT_EQ(dialog.lblHj->Caption(), "1,244.50");
    EXPECT_FALSE(dialog.pnlGetSfxy->Visible());
    EXPECT_TRUE(dialog.rbSfxy->Enabled());
    EXPECT_EQ(ComboEntries(*dialog.cbbSfxy),
              (std::vector<std::string>{"请选择付款银行信息", "建设银行南山支行（******0012）", "建设银行南山支行（123）"}));
    EXPECT_FALSE(dialog.lblSfxyh->Visible());
    dialog.cbbSfxy->ClickItem(2);
    EXPECT_TRUE(dialog.lblSfxyh->Visible());
    EXPECT_EQ(dialog.lblSfxyh->Caption(), "三方协议号：XY123");
  });
  auto two = OneGroup();
  two.push_back(two[0]);
  two[1]["hsjg"] = "14403060000";
  // The agreements belong to the first group's office alone, yet with two groups the choice stays
  // enabled and there is no single agreement to pick, so the combo is hidden.
  ShowWith(two, sfxys, nullptr, [&](TFrmJkfsXz& dialog) {
    EXPECT_FALSE(dialog.cbbSfxy->Visible());
    EXPECT_TRUE(dialog.rbSfxy->Enabled());
  });
}

// A manual account needs name, number and bank name together. With the first two only, the combo
// has the prompt and the three given accounts, 4 entries; the third value adds one at the front.
TEST_F(JkfsXzDialogTest, ManualAccountComesFirstAndTheLastUsedAccountIsPreselected) {
  world.WriteSetting("10114403000046211548", "zhmc", "张三");
  world.WriteSetting("10114403000046211548", "yhzh", "62220000111");
  const auto accounts = nlohmann::json::array({{{"yhzh", "6228000099"}, {"yhhbDm", "102"}},
                                              {{"yhzh", "6228000099"}, {"yhhbDm", "103"}},
                                              {{"yhzh", "6228000055"}, {"yhhbDm", "102"}}});
  // Only two of the manual account's three values: no manual account.
  ShowWith(OneGroup(), nlohmann::json::array(), accounts, [&](TFrmJkfsXz& dialog) {
    EXPECT_EQ(dialog.cbbCkzhzh->Items().Count(), 4);
    EXPECT_EQ(dialog.cbbCkzhzh->ItemIndex(), 0);
  });
  world.WriteSetting("10114403000046211548", "yhhbmc", "农业银行");
  SaveLastUseYhzh("6228000099");
  // Called without ShowWith, since the changed account list is wanted afterwards: the manual
  // account must be its first element, marked isManual.
  nlohmann::json ckzhs = accounts;
  nlohmann::json items = OneGroup();
  nlohmann::json sfxys = nlohmann::json::array();
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmJkfsXz&>(form);
    const auto entries = ComboEntries(*dialog.cbbCkzhzh);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1], "农业银行（*******0111）");
    // The entries are 0 the prompt, 1 the manual account, 2 and 3 the two with number 6228000099
    // and 4 the last one. The number alone decides the match, so the later of the two wins
    // although their banks differ.
    EXPECT_EQ(dialog.cbbCkzhzh->ItemIndex(), 3);  // the last of the two matches
    dialog.btnCancelClick(nullptr);
  });
  int channel = 0;
  EXPECT_EQ(ShowJkfsXz(items, sfxys, ckzhs, "1.00", "0.00", channel), kPayDeclined);
  ASSERT_EQ(ckzhs.size(), 4u);
  EXPECT_TRUE(ckzhs[0]["isManual"].get<bool>());

  SaveLastUseYhzh("gone");
  // This list already contains the manual account from the previous dialog, so a second insertion
  // would give 6 entries. The last-used number matches nothing, which leaves the prompt selected.
  ShowWith(OneGroup(), nlohmann::json::array(), ckzhs, [&](TFrmJkfsXz& dialog) {
    EXPECT_EQ(dialog.cbbCkzhzh->Items().Count(), 5);  // the manual account replaced, not added again
    EXPECT_EQ(dialog.cbbCkzhzh->ItemIndex(), 0);
  });
}

// With one function a single row remains, the panel shrinks to that row's height and the title
// asks for an account. With no function the height is 0 and the OK button is disabled, so nothing
// can be paid.
TEST_F(JkfsXzDialogTest, TheHostsFunctionsDecideTheRowsAndTheTitle) {
  world.syspzxx->enabledFunctions = {kPaymentRecordsFunction};
  ShowWith(OneGroup(), nlohmann::json::array(), nullptr, [&](TFrmJkfsXz& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "选择缴费账号");
    EXPECT_TRUE(dialog.pnlSfxy->Visible());
    EXPECT_FALSE(dialog.pnlYlzf->Visible());
    EXPECT_FALSE(dialog.pnlYhdpzjk->Visible());
    EXPECT_EQ(dialog.pnlJkfs->Height(), dialog.pnlSfxy->Height());
  });
  world.syspzxx->enabledFunctions = {};
  ShowWith(OneGroup(), nlohmann::json::array(), nullptr, [&](TFrmJkfsXz& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "选择缴费方式");
    EXPECT_EQ(dialog.pnlJkfs->Height(), 0);
    EXPECT_FALSE(dialog.btnOk->Enabled());
  });
  world.syspzxx->enabledFunctions = {kPaymentRecordsFunction, kVoucherRecordsFunction};
  world.SetArea("13");
  // The key joins the area code to a setting name, so it has to go with the SetArea call above.
  world.differ->values["13/sdmsylzf"] = "Y";
  ShowWith(OneGroup(), nlohmann::json::array(), nullptr, [&](TFrmJkfsXz& dialog) {
    EXPECT_FALSE(dialog.lblHint_Yhdjkpz->Visible());
    EXPECT_EQ(dialog.lblHint_Yhdjkpz->Caption(), "支持多家银行在线缴纳社保费");
    EXPECT_EQ(dialog.cbbCkzhzh->Top(), 35);
    EXPECT_EQ(dialog.pnlJkfs->Top(), 185);
  });
}

TEST_F(JkfsXzDialogTest, EachRowShowsItsChannelIconAndTheIconChoosesTheRow) {
  // The icons must be in the sub-application's Images folder before the dialog opens, because the
  // pictures are checked as soon as it is shown.
  std::filesystem::create_directories(world.SubAppFolder() + "Images");
  for (const char* icon : {"channel_sfxy.png", "channel_ylzf.png", "channel_yhdpzjk.png"}) {
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Images/" + icon,
                               world.SubAppFolder() + "Images/" + icon);
  }
  world.syspzxx->enabledFunctions = {kPaymentRecordsFunction, kVoucherRecordsFunction};
  const auto agreements = nlohmann::json::array({testing::Agreement(kDialogOffice, "02", "N", "6217000012")});
  ShowWith(OneGroup(), agreements, nullptr, [&](TFrmJkfsXz& dialog) {
    for (vcl::TImage* icon : {dialog.imgSfxy, dialog.imgYlzf, dialog.imgYhdpzjk}) {
      EXPECT_EQ(icon->Picture().Width(), 32) << icon->Name();
    }
    // The picture is written for a person to look at; no expectation depends on it.
    vcl::RenderToPng(dialog, M7_BIN_DIR "/payment_method_rows.png");
    world.driver.Click(*dialog.imgYhdpzjk);
    EXPECT_TRUE(dialog.rbJkpzdy->Checked());
    world.driver.Click(*dialog.imgSfxy);
    EXPECT_TRUE(dialog.rbSfxy->Checked());
  });
}

// The modal answers are used in the order they are queued: the first serves the method dialog, the
// second the confirmation that the second OK click opens from inside it. The first OK click stops
// at the missing agreement and so does not use up the confirmation.
TEST_F(JkfsXzDialogTest, LeavingAfterAFailedDebitReturnsTheFailureAndNothingTriedReturnsDeclined) {
  world.Script({{"PayBySfxy", {{"result", -1}, {"error", "账户余额不足"}}}});
  const auto sfxys = nlohmann::json::array({testing::Agreement(kDialogOffice, "02", "N", "6217000012")});
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmJkfsXz&>(form);
    dialog.pnlSfxyClick(nullptr);
    EXPECT_TRUE(dialog.btnOk->Enabled());
    dialog.btnOkClick(nullptr);  // no agreement chosen yet
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请选择付款银行信息。"}));
    dialog.cbbSfxy->ClickItem(1);
    dialog.btnOkClick(nullptr);
    // A failed debit leaves the dialog open for another attempt. Cancelling then returns
    // kPayFailed with the channel that was tried, where a dialog cancelled without an attempt
    // returns kPayDeclined.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.btnCancelClick(nullptr);
  });
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // 确认缴费
  nlohmann::json items = OneGroup();
  nlohmann::json agreements = sfxys;
  nlohmann::json ckzhs;
  int channel = 0;
  EXPECT_EQ(ShowJkfsXz(items, agreements, ckzhs, "1,234.50", "10.00", channel), kPayFailed);
  EXPECT_EQ(channel, kChannelAgreement);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"缴费失败：账户余额不足"}));
  // A fresh dialog in the same world starts without the earlier failure.
  EXPECT_EQ(ShowWith(OneGroup(), sfxys, nullptr, [](TFrmJkfsXz&) {}), kPayDeclined);
}

// The scripted array answers one refresh after another. The text with 10042 is shown unchanged,
// the other error gets the prefix 获取失败：, and only the third answer removes the hint panel and
// fills the combo with the prompt and one agreement.
TEST_F(JkfsXzDialogTest, RefreshingAgreementsReportsTimeOutsAsTheyAre) {
  world.Script({{"LoadSfxyList",
                 nlohmann::json::array({{{"result", false}, {"error", "10042 网关超时"}},
                                        {{"result", false}, {"error", "无权限"}},
                                        {{"result", true},
                                         {"out", {{"agreements", {testing::Agreement(kDialogOffice, "02", "N", "6217")}}}}}})}});
  ShowWith(OneGroup(), nullptr, nullptr, [&](TFrmJkfsXz& dialog) {
    dialog.lblGetSfxyClick(nullptr);
    dialog.lblGetSfxyClick(nullptr);
    EXPECT_TRUE(dialog.pnlGetSfxy->Visible());
    dialog.lblGetSfxyClick(nullptr);
    EXPECT_FALSE(dialog.pnlGetSfxy->Visible());
    EXPECT_EQ(dialog.cbbSfxy->Items().Count(), 2);
  });
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"10042 网关超时", "获取失败：无权限", "获取成功。"}));
}

}  // namespace
}  // namespace velquor
