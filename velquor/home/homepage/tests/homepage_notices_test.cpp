// The home page's notice board: pages and pager, running numbers, opening an unread notice, the newest
// valid notice popped up once, and the registration choice of the export (mode 0).

#include <gtest/gtest.h>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "dialogs/msg_info.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "velquor/home/homepage/tests/homepage_world.h"
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"

namespace velquor {
namespace {

// Drives the notice board and the registration dialog of a home page running in a test world. Each
// test fills the notices or scripts the registrations first, opens the page, and then calls the
// page's event handlers directly. Modal dialogs block their caller, so a handler for each must be
// queued with OnNextModal before the step that opens it. LoadPage is needed after opening and
// after each page change, because the rows are built by a timer.
class HomePageNoticesTest : public ::testing::Test {
protected:
  // Calls the timer's handler instead of waiting for the timer, then lets the work it started
  // finish.
  void LoadPage() {
    world.view->tmrTzggTimer(nullptr);
    world.Settle();
  }
  // Row controls are found by name, numbered from 0 on each page. The result is null when the row
  // does not exist, which the tests use to check for absent rows.
  vcl::TLabel* Label(const std::string& name) {
    return dynamic_cast<vcl::TLabel*>(world.view->pnlBodyTZ->FindComponent(name));
  }
  testing::HomePageWorld world;
};

TEST_F(HomePageNoticesTest, TwelveNoticesThreePagesAndThePagesRunningNumbers) {
  world.notices->notices = testing::MakeNotices(12);
  world.Open();
  LoadPage();
  // Five rows fit on a page, so 12 notices make pages of 5, 5 and 2.
  EXPECT_EQ(world.view->Pager().PageCount(), 3);
  EXPECT_TRUE(world.view->pnlMore->Visible());
  EXPECT_TRUE(world.view->lbMore[2]->Visible());
  // The pager labels count from 0, so index 3 would be a fourth page.
  EXPECT_FALSE(world.view->lbMore[3]->Visible());
  EXPECT_FALSE(world.view->lbMoreR->Enabled());
  EXPECT_FALSE(world.view->lbMoreL->Enabled());
  ASSERT_NE(Label("lblNO4"), nullptr);
  EXPECT_EQ(Label("lblNO0")->Caption(), "1.");
  // The newest comes first: of twelve, number 12 is in row 0.
  EXPECT_EQ(Label("lblTitle0")->Caption(), "通知12");
  EXPECT_EQ(Label("lblDate0")->Caption(), "【2026-12-13】");
  // The label passed as sender tells the handler which page is wanted; index 1 is page 2.
  world.view->lbMore1Click(world.view->lbMore[1]);
  LoadPage();
  EXPECT_EQ(Label("lblNO0")->Caption(), "6.");
  // Page 1 took notices 12 to 8, so page 2 begins with 7, while its running number goes on at 6.
  EXPECT_EQ(world.view->NoticePageItems().front().bt, "通知7");
  world.view->lbMore1Click(world.view->lbMore[2]);
  LoadPage();
  EXPECT_NE(Label("lblNO1"), nullptr);
  EXPECT_EQ(Label("lblNO2"), nullptr);  // two on the last page: the rows of before are gone
}

TEST_F(HomePageNoticesTest, FortyNoticesShiftThePager) {
  world.notices->notices = testing::MakeNotices(40);
  world.Open();
  LoadPage();
  EXPECT_TRUE(world.view->lbMoreR->Enabled());
  world.view->lbMoreRClick(nullptr);
  world.view->lbMoreRClick(nullptr);
  // 40 notices make 8 pages and the pager has six labels. Two shifts move it from 1 to 6 up to 3
  // to 8, where the last page is visible and the right arrow goes off.
  EXPECT_EQ(world.view->lbMore[0]->Caption(), "3");
  EXPECT_EQ(world.view->lbMore[5]->Caption(), "8");
  EXPECT_FALSE(world.view->lbMoreR->Enabled());
  EXPECT_TRUE(world.view->lbMoreL->Enabled());
  EXPECT_EQ(world.view->NoticePage(), 1);  // shifting changes no page
}

TEST_F(HomePageNoticesTest, OpeningAnUnreadNoticeSavesACopyAndDropsItsPicture) {
  world.notices->notices = testing::MakeNotices(3);
  // A value of 0 marks the notice as unread, which gives its row the picture.
  world.notices->notices[0].sfyd = 0;
  world.Open();
  LoadPage();
  auto* picture = dynamic_cast<vcl::TControl*>(world.view->pnlBodyTZ->FindComponent("imgTzgg0"));
  ASSERT_NE(picture, nullptr);
  // The picture must end before the date begins, so the two do not overlap.
  EXPECT_LE(picture->Left() + picture->Width(), Label("lblDate0")->Left());
  // Queued before the click, because the click opens the notice as a modal form and returns after
  // it closes.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  world.view->lblTzggClick(Label("lblTitle0"));
  EXPECT_EQ(world.notices->saves, 1);
  EXPECT_EQ(world.notices->notices[0].sfyd, 1);
  // The picture is gone from the panel altogether, not just hidden.
  EXPECT_EQ(world.view->pnlBodyTZ->FindComponent("imgTzgg0"), nullptr);
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  world.view->lblTzggClick(Label("lblTitle0"));
  EXPECT_EQ(world.notices->saves, 1);  // read already: nothing saved again
}

TEST_F(HomePageNoticesTest, TheNewestValidUnreadNoticePopsUpOnce) {
  world.notices->notices = testing::MakeNotices(3);
  world.notices->notices[1].sfyd = 0;
  // Being unread is not enough for the popup; this field makes the notice count as valid.
  world.notices->notices[1].lx = "valid";
  // The two handlers are used in the order they are queued: the registration dialog comes first,
  // the notice after it.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TfrmSwjgSwitch&>(form).btnOKClick(nullptr); });
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  world.Open(false);
  EXPECT_EQ(world.driver.ModalsShown(), (std::vector<std::string>{"TfrmSwjgSwitch", "TfrmMsgInfo"}));
  EXPECT_EQ(world.notices->notices[1].sfyd, 1);
  // The next unit load shows nothing more.
  world.unit->SetZgswjg("14403060000");
  win::PostMessage(world.view->Handle(), 0x8306, 0, 0);
  world.Settle();
  EXPECT_EQ(world.driver.ModalsShown().size(), 2u);
}

TEST_F(HomePageNoticesTest, RegistrationChoiceOfTheExport) {
  world.Open();
  // Two rows, neither with the unit's present office, so the dialog starts without a selection.
  world.ScriptRegistrations({{"out", {{"list", {{{"zgswjgDm", "14403990000"}, {"zgswjgMc", "甲"}, {"zgswksMc", "一所"}},
                                                {{"zgswjgDm", "14403980000"}, {"zgswjgMc", "乙"}, {"zgswksMc", "二所"}}}}}}});
  // The current office matches no row: OK asks to choose; cancelling keeps the unit.
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSwjgSwitch&>(form);
    EXPECT_EQ(dialog.SelectedRow(), -1);
    EXPECT_TRUE(dialog.btnCancel->Visible());
    EXPECT_EQ(dialog.Grid()->Cells(2, 1), "深圳测试有限公司");
    // Without a selected row OK shows a message and leaves the dialog open, which is why Cancel
    // can be clicked next.
    dialog.btnOKClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  // Cancelling is no failure: the result is 0, as after a choice.
  EXPECT_EQ(SelectRegistration(0), 0);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"请选择主管税务机关"});
  EXPECT_EQ(world.unit->GetZgswjg(), testing::kUnitOffice);
  // Choosing the second closes the views and reloads the home page for the new office.
  world.SendItem(0x8512, R"({"funccode":"pksb_tx","message":"x","action":"add"})");
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSwjgSwitch&>(form);
    // Grid rows of data start at 1, so row 2 is the second registration.
    dialog.SelectRow(2);
    dialog.btnOKClick(nullptr);
  });
  EXPECT_EQ(SelectRegistration(0), 0);
  // The reload runs from the message queue, after SelectRegistration has returned.
  world.Settle();
  EXPECT_EQ(world.unit->GetZgswjg(), "14403980000");
  EXPECT_EQ(world.unit->GetZgswjgmc(), "乙");
  EXPECT_EQ(world.Calls("IPlatformManager.SendHostCommand"), std::vector<std::string>{R"(["CONST_WM_USER_CloseALLForm",0])"});
  EXPECT_TRUE(world.view->ReminderItems().empty());
  // Reading the registrations fails: its text, -1, no dialog.
  world.ScriptRegistrations({{"result", false}, {"error", "10042 超时"}});
  // Remembered so that the last check can show that no further dialog came up.
  const size_t shown = world.driver.ModalsShown().size();
  EXPECT_EQ(SelectRegistration(0), -1);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"10042 超时"});
  EXPECT_EQ(world.driver.ModalsShown().size(), shown);
}

TEST_F(HomePageNoticesTest, ModeOneHidesCancelAndCloseAndSwallowsAltF4) {
  world.ScriptRegistrations({{"out", {{"list", {{{"zgswjgDm", "A"}, {"zgswjgMc", "甲"}}, {{"zgswjgDm", "B"}, {"zgswjgMc", "乙"}}}}}}});
  // Runs while Open is still inside the dialog, so the unit can be examined before a choice is
  // applied.
  world.driver.OnNextModal([this](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSwjgSwitch&>(form);
    EXPECT_EQ(dialog.Mode(), 1);
    EXPECT_FALSE(dialog.btnCancel->Visible());
    EXPECT_FALSE(dialog.sbtn_Close->Visible());
    EXPECT_EQ(dialog.Width(), kSwjgSwitchWidth);
    // With Cancel hidden, OK sits in the middle: half the form's width less half its own.
    EXPECT_EQ(dialog.btnOK->Left(), kSwjgSwitchWidth / 2 - dialog.btnOK->Width() / 2);
    EXPECT_EQ(dialog.SelectedRow(), 1);
    // 0x73 is the F4 key. The handler takes the key by reference, and setting it to 0 stops it
    // from being processed further.
    uint16_t key = 0x73;
    dialog.OnKeyDown(&dialog, key, vcl::TShiftState{vcl::ssAlt});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(world.unit->GetZgswjg(), "");  // several: nothing applied before the choice
    dialog.btnOKClick(nullptr);
  });
  world.Open(false);
  // Row 1 was preselected, so OK alone applies office "A".
  EXPECT_EQ(world.unit->GetZgswjg(), "A");
}

}  // namespace
}  // namespace velquor
