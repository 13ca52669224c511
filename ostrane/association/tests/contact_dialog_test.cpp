/*
 * Drives the contact dialog as a user would and checks what it shows, what it sends to the service
 * and what it hands back. Run queues a lambda for the next modal form and then calls
 * CollectAssociationContact, so the lambda acts while that call is still blocked; the result,
 * name_ and mobile_ are looked at afterwards. AssociationWorld keeps the scripted replies, the
 * service calls and the messages in the order they came. The count-down is advanced by calling the
 * timer's handler directly, so no test waits for real seconds.
 */
#include <gtest/gtest.h>

#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "ostrane/association/contact_check.h"
#include "ostrane/association/contact_dialog.h"
#include "ostrane/association/tests/association_world.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/timer.h"

namespace ostrane {
namespace {

using testing::AssociationWorld;

class ContactDialogTest : public ::testing::Test {
protected:
  // Runs the dialog; answer acts on it while it is open. The dialog's result.
  bool Run(const std::function<void(TFrmGldjDxyzm&)>& answer) {
    // The answer has to be queued before the call below, which returns when the dialog has closed.
    // The reference cast throws if some other form opens.
    world_.driver.OnNextModal([&](vcl::TCustomForm& dialog) { answer(dynamic_cast<TFrmGldjDxyzm&>(dialog)); });
    return CollectAssociationContact("1001", "91440101MA5CYUN8XQ", name_, mobile_);
  }
  void Type(TFrmGldjDxyzm& dialog, const std::string& edit, const std::string& text) {
    world_.driver.Find<vcl::TCustomEdit>(dialog, edit).SetText(text);
  }
  void Click(TFrmGldjDxyzm& dialog, const std::string& button) { world_.driver.Click(dialog, button); }

  AssociationWorld world_;
  // Start values other than empty, so a test can tell an untouched output from one set to an empty
  // text.
  std::string name_ = "(none)", mobile_ = "(none)";
};

TEST(ContactCheck, KeepsOnlyDigitsAndWantsElevenBeginningWithOne) {
  EXPECT_EQ(DigitsOnly(" 138-0013 8000 "), "13800138000");
  // The full-width １ and ３ are several bytes each in UTF-8 and are dropped like other non-digits;
  // the ASCII 8 is left.
  EXPECT_EQ(DigitsOnly("１３8"), "8");
  // An empty refusal means the number is accepted. The wrong ones miss by first digit, by one
  // digit too few (10) and by one too many (12).
  const std::pair<const char*, const char*> cases[] = {
      {"13800138000", ""}, {"", "请输入手机号码！"}, {"23800138000", "手机号码不正确！"},
      {"1380013800", "手机号码不正确！"}, {"138001380001", "手机号码不正确！"}};
  for (const auto& [digits, refusal] : cases) EXPECT_EQ(MobileRefusal(digits), refusal) << digits;
}

TEST_F(ContactDialogTest, AProvedNumberClosesWithOkAndHandsBackTheContact) {
  const bool ok = Run([&](TFrmGldjDxyzm& dialog) {
    Click(dialog, "btnOk");  // nothing sent yet
    Type(dialog, "edtXm", "  张三  ");
    Type(dialog, "edtPhone", "138-0013 8000");
    Click(dialog, "btnHQYZM");
    EXPECT_EQ(dialog.edtPhone->Text(), "13800138000");
    EXPECT_FALSE(dialog.edtPhone->Enabled());
    EXPECT_FALSE(dialog.btnHQYZM->Enabled());
    EXPECT_TRUE(dialog.Enabled());
    dialog.tmrCountdownTimer(nullptr);
    EXPECT_EQ(dialog.btnHQYZM->Caption(), "59秒");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/association_contact.png");
    Click(dialog, "btnOk");  // no code typed
    Type(dialog, "edtYZM", "654321");
    Click(dialog, "btnOk");  // refused by the service: stays open
    Type(dialog, "edtYZM", " 123456 ");
    Click(dialog, "btnOk");
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(name_, "张三");
  EXPECT_EQ(mobile_, "13800138000");
  // Four clicks on OK give three messages: no code sent, no code typed, code refused. The fourth
  // closes the dialog.
  EXPECT_EQ(world_.Shown(), (std::vector<std::string>{"请先获取短信验证码。", "请先输入短信验证码。",
                                                     "验证码错误或失效，请重新获取验证码"}));
  // The empty code never reached the service, and " 123456 " arrived without its blanks. Both
  // checks carry the same id, S-1.
  EXPECT_EQ(world_.kjywr->calls,
            (std::vector<std::string>{"GetSZCaptcha|1001|13800138000|91440101MA5CYUN8XQ",
                                      "CheckSZCaptcha|S-1|654321||1001|91440101MA5CYUN8XQ",
                                      "CheckSZCaptcha|S-1|123456||1001|91440101MA5CYUN8XQ"}));
}

TEST_F(ContactDialogTest, TheContactIsCheckedBeforeASend) {
  Run([&](TFrmGldjDxyzm& dialog) {
    Click(dialog, "btnHQYZM");
    Type(dialog, "edtXm", "李四");
    Click(dialog, "btnHQYZM");
    Type(dialog, "edtPhone", "abc");
    Click(dialog, "btnHQYZM");
    // "abc" has no digit, so the edit ends up empty and the refusal is the same as for a number
    // never typed.
    EXPECT_EQ(dialog.edtPhone->Text(), "");
    Type(dialog, "edtPhone", "238 0013 8000");
    Click(dialog, "btnHQYZM");
    Click(dialog, "btnCancel");
  });
  EXPECT_EQ(world_.Shown(), (std::vector<std::string>{"请输入姓名！", "请输入手机号码！", "请输入手机号码！",
                                                     "手机号码不正确！"}));
  EXPECT_TRUE(world_.kjywr->calls.empty());
  EXPECT_EQ(name_, "(none)");
}

TEST_F(ContactDialogTest, TheCountDownEndsAfterAMinuteAndAChangedNumberNeedsANewCode) {
  Run([&](TFrmGldjDxyzm& dialog) {
    Type(dialog, "edtXm", "王五");
    Type(dialog, "edtPhone", "13800138000");
    Click(dialog, "btnHQYZM");
    // The count starts at 60: 59 ticks leave 1, and the sixtieth restores the caption, unlocks the
    // number and stops the timer.
    for (int tick = 0; tick < 59; ++tick) dialog.tmrCountdownTimer(nullptr);
    EXPECT_EQ(dialog.btnHQYZM->Caption(), "1秒");
    EXPECT_FALSE(dialog.edtPhone->Enabled());
    dialog.tmrCountdownTimer(nullptr);
    EXPECT_EQ(dialog.btnHQYZM->Caption(), "获取短信验证码");
    EXPECT_TRUE(dialog.edtPhone->Enabled());
    EXPECT_TRUE(dialog.btnHQYZM->Enabled());
    EXPECT_FALSE(dialog.tmrCountdown->Enabled());
    Type(dialog, "edtPhone", "13900139000");
    Type(dialog, "edtYZM", "123456");
    Click(dialog, "btnOk");
    Click(dialog, "btnCancel");
  });
  // A code is typed, so the refusal is for the number, which differs from the one the code was
  // sent to. The single service call is the send, so no check was made.
  EXPECT_EQ(world_.Shown(), std::vector<std::string>{"切换手机号码后，请重新获取验证码。"});
  EXPECT_EQ(world_.kjywr->calls.size(), 1u);
}

TEST_F(ContactDialogTest, AFailedSendClosesOnlyFor10416) {
  world_.kjywr->sendError = "发送失败，请稍后再试";
  const bool ok = Run([&](TFrmGldjDxyzm& dialog) {
    Type(dialog, "edtXm", "王五");
    Type(dialog, "edtPhone", "13800138000");
    Click(dialog, "btnHQYZM");
    // A failed send starts no count-down, so the user can try again at once.
    EXPECT_TRUE(dialog.btnHQYZM->Enabled());
    EXPECT_TRUE(dialog.Enabled());
    world_.kjywr->sendError = "[10416]今日发送次数过多";
    Click(dialog, "btnHQYZM");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrCancel);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(world_.Shown(), (std::vector<std::string>{"发送失败，请稍后再试", "[10416]今日发送次数过多"}));
  EXPECT_EQ(world_.kjywr->calls.size(), 2u);
}

TEST_F(ContactDialogTest, NoSendsLeftClosesNamingTheHoursLeftToday) {
  // The clock stands at 15:00, so 24 - 15 = 9 hours are left until midnight, the figure in the
  // message.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 3, 2) + rtl::EncodeTime(15, 0, 0, 0));
  rtl::ScopedClock scoped(clock);
  world_.kjywr->sendReply = {{"smsId", "S-2"}, {"sycs", 0}};
  const bool ok = Run([&](TFrmGldjDxyzm& dialog) {
    Type(dialog, "edtXm", "王五");
    Type(dialog, "edtPhone", "13800138000");
    Click(dialog, "btnHQYZM");  // the first send is always tried
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    Type(dialog, "edtYZM", "123456");
    Click(dialog, "btnOk");
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(world_.Shown(), std::vector<std::string>{"您当天发送验证码的次数已用完，请9小时后再获取"});
  // The one call is the send: the typed code is not checked with the service once sycs came back
  // as 0.
  EXPECT_EQ(world_.kjywr->calls.size(), 1u);
}

}  // namespace
}  // namespace ostrane
